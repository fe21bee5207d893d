// The state and presentation commands of characters and items: states of a character or of the
// auto-scroll, vanishing, an item's commands, graphics and animations, the screen colour,
// backgrounds, sounds, music, code and arranges. Each worker takes the acting character and the
// command definition and returns 0; a flow's executor calls it once on every step of its command.
#pragma once
#include <cstdint>

class cChara;
class cEdCmd;
class cFlowRunCmd;

// "ステータスの操作2": parameters 0 whose (0 self, 1..4 target slot, 5 system), 1 which, 2 value.
int ExecStatusOperation2(cChara& chara, cEdCmd& cmd);
// "消滅": parameters 0 what (0..5), 1 faction, 2 range (0 on screen, 1 everywhere).
int ExecVanish(cChara& chara, cEdCmd& cmd);
// "アイテムの取得": parameters 0 palette (0 common, 1 stage), 1 item number. Runs of item commands
// nest at most GET_ITEM_DEPTH_MAX deep; a deeper one does nothing and writes a report line.
int ExecGetItem(cChara& chara, cEdCmd& cmd);
constexpr int GET_ITEM_DEPTH_MAX = 16;
// "グラフィックの変更": parameters 0 graphic kind, 1 graphic number, 2 column offset.
int ExecChangeGraphic(cChara& chara, cEdCmd& cmd);
// "基本アニメセットの変更": parameter 0 the animation set.
int ExecChangeBaseAnimeSet(cChara& chara, cEdCmd& cmd);
// "アニメの実行": parameter 0 the animation pattern, run at the front of the character's runs.
int ExecRunAnime(cChara& chara, cEdCmd& cmd);
// "画面の色を変更": the eight parameters go to the stage's screen colour.
int ExecChangeScreenColor(cChara& chara, cEdCmd& cmd);
// "背景の変更": parameters 0 the background (1-based), 1 show, hide or toggle.
int ExecChangeBackground(cChara& chara, cEdCmd& cmd);
// "効果音の再生": parameter 0 the Sound row, unless the command is for on-screen characters only
// and this one is off screen.
int ExecPlaySound(cChara& chara, cEdCmd& cmd);
// "BGMの再生": parameters 0 the Bgm row (0 stops the music), 1 loop.
int ExecPlayBgm(cChara& chara, cEdCmd& cmd);
// "コードの実行": the command's text evaluated for the character.
int ExecRunCode(cChara& chara, cEdCmd& cmd);
// "アレンジ": queues the five parameters on the running flow (an item command: on the hero).
int ExecArrange(cChara& chara, cEdCmd& cmd);

// The top-left stage position of a w x h picture shown by mode (0 screen centre, 1 centred on the
// character, 2 on the hero, 3 screen cells, 4 stage cells), cells (nBX, nBY) and dot offsets.
void CalcShowPos(int& nX, int& nY, int nWidth, int nHeight, const cChara& chara, int nMode, int nBX, int nBY,
                 int nDX, int nDY);
// Kills every child of the character below it (and, with bShots, the shots of each), deepest first.
void VanishDescendants(cChara& chara, int bShots, int nDepth);
// Removes the shots the character owns (while the contact pass runs they only get marked).
void RemoveChildShots(cChara& chara);
// A player-operated character loses its HP, another vanishes; the death check is asked for when it
// is not the acting one.
void KillChara(cChara& victim, const cChara* pActing);

// The flow executors of kinds 23 to 38.
int CmdStatusOperation2(cChara& chara, cFlowRunCmd& run);
int CmdVanish(cChara& chara, cFlowRunCmd& run);
int CmdGetItem(cChara& chara, cFlowRunCmd& run);
int CmdChangeGraphic(cChara& chara, cFlowRunCmd& run);
int CmdChangeBaseAnimeSet(cChara& chara, cFlowRunCmd& run);
int CmdRunAnime(cChara& chara, cFlowRunCmd& run);
int CmdChangeScreenColor(cChara& chara, cFlowRunCmd& run);
int CmdChangeBackground(cChara& chara, cFlowRunCmd& run);
int CmdPlaySound(cChara& chara, cFlowRunCmd& run);
int CmdPlayBgm(cChara& chara, cFlowRunCmd& run);
int CmdRunCode(cChara& chara, cFlowRunCmd& run);
int CmdArrange(cChara& chara, cFlowRunCmd& run);

class cPlayer;
