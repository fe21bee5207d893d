// The text of a message window: variable references expanded, and the size of the text block.
#include <algorithm>
#include <cstdint>

#include "base/globals.h"
#include "base/guarded.h"
#include "base/number_text.h"
#include "base/util.h"
#include "data/save_data.h"
#include "flow/msg_window.h"
#include "host/gdi/gdi_text.h"
#include "platform/graphics/font.h"
#include "stage/stage_scene.h"

namespace {

constexpr int VAR_MIN = 1;
constexpr int VAR_MAX = 1000;
constexpr int64_t NUMBER_CAP = 1000000;  // past every variable number: long numbers saturate here

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct MSGREF {
  int64_t nNumber = 0;
  bool bNumber = false;
  bool bCommon = false;
  bool bStage = false;
  int nWidth = 0;
  bool bZero = false;
  bool bSign = false;
  size_t nEnd = 0;  // the byte after the reference
};

// Reads the reference whose '#' is at nHash.
MSGREF ReadRef(const std::string& str, size_t nHash) {
  MSGREF ref;
  bool bOptions = false;
  size_t j = nHash + 1;
  for (; j < str.size(); ++j) {
    const char c = str[j];
    if (!bOptions) {
      if (IsDigit(c)) {
        ref.nNumber = std::min<int64_t>(ref.nNumber * 10 + (c - '0'), NUMBER_CAP);
        ref.bNumber = true;
      } else if (c == 'C' || c == 'c') {
        ref.bCommon = true;
      } else if (c == 'S' || c == 's') {
        ref.bStage = true;
      } else if (c == '_') {
        bOptions = true;
      } else {
        break;
      }
    } else if (IsDigit(c)) {
      ref.nWidth = c - '0';
    } else if (c == 'Z' || c == 'z') {
      ref.bZero = true;
    } else if (c == 'P' || c == 'p') {
      ref.bSign = true;
    } else {
      break;
    }
  }
  if (j < str.size() && str[j] == '.') ++j;
  ref.nEnd = j;
  return ref;
}

// The variable a reference names; false when it names none (the reference then stays).
bool RefValue(const MSGREF& ref, int& nValue) {
  if (!ref.bNumber || ref.nNumber < VAR_MIN || ref.nNumber > VAR_MAX) return false;
  const int n = static_cast<int>(ref.nNumber);
  if (ref.bCommon) {
    nValue = VecAt(g_SaveData.m_vecCommonVar, n);
    return true;
  }
  if (ref.bStage && g_lpStageScene) {
    nValue = VecAt(g_lpStageScene->m_vecStageVar, n);
    return true;
  }
  return false;
}

}  // namespace

void ExpandMsgVars(std::string& strText) {
  size_t i = 0;
  while (i < strText.size()) {
    if (i + 1 < strText.size() && IsDBCSPair(strText.c_str() + i)) {
      i += 2;
      continue;
    }
    if (strText[i] != '#') {
      ++i;
      continue;
    }
    const MSGREF ref = ReadRef(strText, i);
    int nValue = 0;
    if (!RefValue(ref, nValue)) {
      ++i;
      continue;
    }
    std::string strValue;
    IntToStr(strValue, nValue, ref.nWidth, ref.bZero ? 1 : 0, ref.bSign ? 1 : 0);
    strText.replace(i, ref.nEnd - i, strValue);
    i += strValue.size();
  }
}

void GetMsgTextSize(const std::string& strText, int& nWidth, int& nHeight) {
  SIZE sz{0, 0};
  if (Font16.nPitchX != 0) {
    Font16.GetTextExtent(&sz, strText.c_str());
  } else if (HDC hdc = GetDC(g_hWnd)) {
    // A proportional face: each line measured as the text layer draws it.
    SelectObject(hdc, Font16.hFont);
    Font16.GetTextSizeGdi(&sz, hdc, strText.c_str());
    ReleaseDC(g_hWnd, hdc);
  }
  nWidth = sz.cx + 2;
  nHeight = sz.cy + 2;
}
