// The workers the item commands hand their work to: the character commands' own workers, run with
// the hero as the character. The item command handlers reach them through ItemCmdWorkers(), whose
// entries start as these functions.
#pragma once

class cChara;
class cEdCmd;
class cPlayer;

int ExecStageClear(cChara& chara, cEdCmd& cmd);
int ExecGameWait(cChara& chara, cEdCmd& cmd);
int ExecMessage(cChara& chara, cEdCmd& cmd, int bContinue);
int ExecWarp(cChara& chara, cEdCmd& cmd);
int ExecSetTarget(cChara& chara, cEdCmd& cmd);
int ExecStatusOperation(cChara& chara, cEdCmd& cmd);
int ExecStatusOperation2(cChara& chara, cEdCmd& cmd);
int ExecVanish(cChara& chara, cEdCmd& cmd);
int ExecGetItem(cChara& chara, cEdCmd& cmd);
int ExecChangeGraphic(cChara& chara, cEdCmd& cmd);
int ExecChangeBaseAnimeSet(cChara& chara, cEdCmd& cmd);
int ExecRunAnime(cChara& chara, cEdCmd& cmd);
int ExecRunEffect(cChara& chara, cEdCmd& cmd);
int ExecRunCharaEffect(cChara& chara, cEdCmd& cmd);
int ExecRunScrEffect(cChara& chara, cEdCmd& cmd);
int ExecShowPicture(cChara& chara, cEdCmd& cmd);
int ExecChangeScreenColor(cChara& chara, cEdCmd& cmd);
int ExecChangeBackground(cChara& chara, cEdCmd& cmd);
int ExecPlaySound(cChara& chara, cEdCmd& cmd);
int ExecPlayBgm(cEdCmd& cmd);
int ExecRunCode(cChara& chara, cEdCmd& cmd);
int ExecArrange(cChara& chara, cEdCmd& cmd);
// The hero's queued arranges applied to an item command's parameters, then the queue emptied.
void ApplyItemArranges(cEdCmd& cmd, cPlayer& hero);

using ITEMWORKERFN = int (*)(cChara&, cEdCmd&);

// The workers of item kinds 2..23, indexed by item kind (entries 0, 1 and 24 unused), and the
// three of another form.
struct ITEMCMDWORKERS {
  ITEMWORKERFN apfnWorker[25];
  int (*pfnMessage)(cChara&, cEdCmd&, int);
  int (*pfnPlayBgm)(cEdCmd&);
  void (*pfnApplyArranges)(cEdCmd&, cPlayer&);
};
ITEMCMDWORKERS& ItemCmdWorkers();
