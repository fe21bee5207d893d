// The flow executors of the state and presentation commands: each hands its command definition
// to the worker on every step it runs; the item commands reach the same workers with the hero.
#include "data/cmd.h"
#include "flow/cmd_state.h"
#include "flow/flow_run.h"
#include "stage/player.h"

namespace {

template <int (*WORKER)(cChara&, cEdCmd&)>
int Forward(cChara& chara, cFlowRunCmd& run) {
  return run.m_pCmd ? WORKER(chara, *run.m_pCmd) : 0;
}

}  // namespace

int CmdStatusOperation2(cChara& c, cFlowRunCmd& r) { return Forward<ExecStatusOperation2>(c, r); }
int CmdVanish(cChara& c, cFlowRunCmd& r) { return Forward<ExecVanish>(c, r); }
int CmdGetItem(cChara& c, cFlowRunCmd& r) { return Forward<ExecGetItem>(c, r); }
int CmdChangeGraphic(cChara& c, cFlowRunCmd& r) { return Forward<ExecChangeGraphic>(c, r); }
int CmdChangeBaseAnimeSet(cChara& c, cFlowRunCmd& r) { return Forward<ExecChangeBaseAnimeSet>(c, r); }
int CmdRunAnime(cChara& c, cFlowRunCmd& r) { return Forward<ExecRunAnime>(c, r); }
int CmdChangeScreenColor(cChara& c, cFlowRunCmd& r) { return Forward<ExecChangeScreenColor>(c, r); }
int CmdChangeBackground(cChara& c, cFlowRunCmd& r) { return Forward<ExecChangeBackground>(c, r); }
int CmdPlaySound(cChara& c, cFlowRunCmd& r) { return Forward<ExecPlaySound>(c, r); }
int CmdPlayBgm(cChara& c, cFlowRunCmd& r) { return Forward<ExecPlayBgm>(c, r); }
int CmdRunCode(cChara& c, cFlowRunCmd& r) { return Forward<ExecRunCode>(c, r); }
int CmdArrange(cChara& c, cFlowRunCmd& r) { return Forward<ExecArrange>(c, r); }
