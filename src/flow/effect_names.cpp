/*
 * Builds the name and note tables of the character and screen effect kinds. Each UTF-8 literal is
 * converted to CP932 during static initialisation, and every list closes with an empty entry.
 */
#include "flow/effect_names.h"

#include <utility>

#include "host/text/cp932.h"

namespace {

std::vector<std::string> Names(std::initializer_list<const char*> lst) {
  std::vector<std::string> v;
  for (const char* s : lst) v.push_back(Utf8ToCp932(s));
  v.emplace_back();
  return v;
}

// One note of two lines: with Direct3D, then without.
std::vector<std::string> Notes(std::initializer_list<std::pair<const char*, const char*>> lst) {
  std::vector<std::string> v;
  for (const auto& [on, off] : lst)
    v.push_back(Utf8ToCp932(std::string("Direct3D有効時：") + on + "\nDirect3D無効時：" + off));
  v.emplace_back();
  return v;
}

}  // namespace

// Sixteen character effect kinds. The note list below has the same count and order, because both
// lists are indexed by kind - 1.
const std::vector<std::string> g_astrCharaEffectName =
    Names({"破裂", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転A", "回転B", "回転（奥）", "円",
           "拡大", "レンズ", "色変化", "半透明", "モザイク", "ぼかし"});

const std::vector<std::string> g_astrCharaEffectNote = Notes({
    {"", ""},
    {"", ""},
    {"", ""},
    {"やや遅い", "やや遅い"},
    {"やや遅い", "やや遅い"},
    {"速い", "速い"},
    {"回転Aと回転Bは同じ", "巨大キャラには実行速度重視"},
    {"回転Aと回転Bは同じ", "やや遅い。巨大キャラには描画精度重視"},
    {"", ""},
    {"やや遅い", "やや遅い"},
    {"", ""},
    {"遅過ぎ", "遅い"},
    {"", "画面が8bit色→精度悪い、16bit色以上→やや遅い"},
    {"", "画面が8bit色→精度悪い、16bit色以上→遅過ぎ"},
    {"遅い", "画面が16bit色以上だと遅い"},
    {"遅い", "画面が16bit色以上でのみ有効。遅い"},
});

// Thirteen screen effect kinds, matched one to one by the notes below.
const std::vector<std::string> g_astrScrEffectName =
    Names({"移動", "振動（横）", "振動（縦）", "分割（横）", "分割（縦）", "波（横）", "波（縦）", "点滅", "回転", "円",
           "拡大", "レンズ", "モザイク"});

const std::vector<std::string> g_astrScrEffectNote = Notes({
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"やや遅い", "やや遅い"},
    {"やや遅い", "やや遅い"},
    {"速い", "速い"},
    {"", "遅い"},
    {"やや遅い", "やや遅い"},
    {"", "やや遅い"},
    {"遅過ぎ", "遅過ぎ"},
    {"遅過ぎ", "画面が16bit色以上だと遅過ぎ"},
});
