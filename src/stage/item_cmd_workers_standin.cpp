// Stand-ins for the character command workers that the item commands call, until the workers
// themselves land: each does nothing and gives 0.
#include "stage/item_cmd_workers.h"

// Each worker here ignores its arguments and gives 0, or nothing for the arrange worker. An item
// command forwarded here therefore has no effect beyond its handler's own return value. For
// example, the stage-clear handler still returns 1 and ends the command list.
int ExecStageClear(cChara&, cEdCmd&) { return 0; }
int ExecGameWait(cChara&, cEdCmd&) { return 0; }
// The third argument carries the scene's flag for whether an item message is already open.
int ExecMessage(cChara&, cEdCmd&, int) { return 0; }
int ExecWarp(cChara&, cEdCmd&) { return 0; }
int ExecSetTarget(cChara&, cEdCmd&) { return 0; }
int ExecStatusOperation(cChara&, cEdCmd&) { return 0; }
int ExecStatusOperation2(cChara&, cEdCmd&) { return 0; }
int ExecVanish(cChara&, cEdCmd&) { return 0; }
int ExecGetItem(cChara&, cEdCmd&) { return 0; }
int ExecChangeGraphic(cChara&, cEdCmd&) { return 0; }
int ExecChangeBaseAnimeSet(cChara&, cEdCmd&) { return 0; }
int ExecRunAnime(cChara&, cEdCmd&) { return 0; }
int ExecRunEffect(cChara&, cEdCmd&) { return 0; }
int ExecRunCharaEffect(cChara&, cEdCmd&) { return 0; }
int ExecRunScrEffect(cChara&, cEdCmd&) { return 0; }
int ExecShowPicture(cChara&, cEdCmd&) { return 0; }
int ExecChangeScreenColor(cChara&, cEdCmd&) { return 0; }
int ExecChangeBackground(cChara&, cEdCmd&) { return 0; }
int ExecPlaySound(cChara&, cEdCmd&) { return 0; }
// Unlike the other workers, the music worker takes only the command and no character.
int ExecPlayBgm(cEdCmd&) { return 0; }
int ExecRunCode(cChara&, cEdCmd&) { return 0; }
int ExecArrange(cChara&, cEdCmd&) { return 0; }
void ApplyItemArranges(cEdCmd&, cPlayer&) {}
