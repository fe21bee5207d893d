// The commands that start effects, character effects, screen effects and pictures, and the
// placement they share.
#pragma once

class cChara;
class cEdCmd;
class cFlowRunCmd;

// The top-left stage position of a w x h picture placed by mode: 0 centred on the screen, 1 on the
// character, 2 on the hero, 3 at block (bx, by) of the screen, 4 at block (bx, by) of the stage;
// (dx, dy) is added.
void CalcShowPos(double& dX, double& dY, int nWidth, int nHeight, const cChara* pChara, int nMode, int nBx, int nBy,
                 int nDx, int nDy);
// A size scaled by a per-cent figure, rounded half away from zero and held within int.
int ScaleByPercent(int nSize, int nPercent);

// "エフェクトの実行": adds an effect (effect 0 clears them all); the game may wait for it.
int ExecRunEffect(cChara& chara, cEdCmd& cmd);
// "キャラエフェクトの実行": starts a character effect on the character.
int ExecRunCharaEffect(cChara& chara, cEdCmd& cmd);
// "画面エフェクトの実行": starts the stage's screen effect.
int ExecRunScrEffect(cChara& chara, cEdCmd& cmd);
// "ピクチャーの表示": shows, replaces or erases pictures; the game may wait while one shows.
int ExecShowPicture(cChara& chara, cEdCmd& cmd);

// Their executors (kinds 29 to 32).
int CmdRunEffect(cChara& chara, cFlowRunCmd& run);
int CmdRunCharaEffect(cChara& chara, cFlowRunCmd& run);
int CmdRunScrEffect(cChara& chara, cFlowRunCmd& run);
int CmdShowPicture(cChara& chara, cFlowRunCmd& run);
