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

int RunStateItemCmd(cPlayer& hero, cEdCmd& cmd) {
  // Item command kind k runs the worker of character command kind k + 15.
  static constexpr int (*s_apfn[])(cChara&, cEdCmd&) = {
      ExecStatusOperation2,   // 8
      ExecVanish,             // 9
      ExecGetItem,            // 10
      ExecChangeGraphic,      // 11
      ExecChangeBaseAnimeSet, // 12
      ExecRunAnime,           // 13
      nullptr, nullptr, nullptr, nullptr,  // 14-17: effects and pictures
      ExecChangeScreenColor,  // 18
      ExecChangeBackground,   // 19
      ExecPlaySound,          // 20
      ExecPlayBgm,            // 21
      ExecRunCode,            // 22
      ExecArrange,            // 23
  };
  const int i = cmd.m_nKind - 8;
  if (i < 0 || i >= static_cast<int>(std::size(s_apfn)) || !s_apfn[i]) return 0;
  return s_apfn[i](hero, cmd);
}
