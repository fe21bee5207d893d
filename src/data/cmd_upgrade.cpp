// Bringing the kind and the parameters of a command from an older file up to date, step by
// step, each step applying below the version it names.
#include <algorithm>
#include <cstdint>

#include "data/cmd.h"
#include "data/cmd_kinds.h"

namespace {

// The parameter list of a command being upgraded. Old files may hold fewer values than a step
// looks at; missing ones read as 0 and are added when written.
class cParams {
 public:
  explicit cParams(std::vector<int32_t>& v) : m_v(v) {}

  int32_t Get(size_t i) const { return i < m_v.size() ? m_v[i] : 0; }
  int32_t& At(size_t i) {
    if (i >= m_v.size()) m_v.resize(i + 1, 0);
    return m_v[i];
  }
  void Set(size_t i, int32_t n) { At(i) = n; }
  // Raised without overflow trouble: the sum wraps as 32-bit values do.
  void Add(size_t i, int32_t n) {
    At(i) = static_cast<int32_t>(static_cast<uint32_t>(Get(i)) + static_cast<uint32_t>(n));
  }
  void Resize(size_t n) { m_v.resize(n, 0); }
  void Clear() { m_v.clear(); }
  // Moves parameters i and above up by one, dropping the last, and sets parameter i.
  void Insert(size_t i, int32_t n) {
    if (i >= m_v.size()) return;
    std::move_backward(m_v.begin() + static_cast<ptrdiff_t>(i), m_v.end() - 1, m_v.end());
    m_v[i] = n;
  }

 private:
  std::vector<int32_t>& m_v;
};

void StatusRenumber(cParams& p, int t) {
  if (p.Get(0) == 0 && p.Get(3) != 2 && p.Get(4) >= t) p.Add(4, 1);
  if (p.Get(6) == 2 && p.Get(12) != 2 && p.Get(13) >= t) p.Add(13, 1);
}

// Before 767 owners were 0 self, 1 the single target, 2 the system.
void OwnerRenumber(cParams& p) {
  if (p.Get(0) == 0 && p.Get(3) > 1) p.Add(3, 3);
  if (p.Get(6) == 2 && p.Get(12) > 1) p.Add(12, 3);
}

void ArrangeParamShift(cParams& p) {
  for (int a : {1, 2, 3, 13, 14, 15, 16})
    if (p.Get(1) > a) p.Add(1, 1);
}

void MessageSteps(cParams& p, uint32_t v) {
  if (v < 545) {
    p.Resize(18);
    p.Set(10, 1);
  }
  if (v < 546) p.Set(10, (p.Get(0) == 0 || p.Get(0) == 7) ? 1 : 0);
  if (v < 547) {
    p.Resize(18);
    p.Set(11, 0);
    p.Set(12, 0);
    p.Set(13, 0);
    p.Set(14, 1);
    p.Set(15, 0);
  }
  if (v < 556) {
    p.Resize(18);
    p.Set(16, 1);
  }
  if (v < 723) {
    p.Resize(18);
    p.Set(17, 0);
  }
}

void PictureSteps(cParams& p, uint32_t v) {
  if (v < 545) {
    p.Resize(15);
    p.Set(11, 0);
  }
  if (v < 547) {
    p.Resize(15);
    p.Set(12, 0);
    p.Set(13, 0);
  }
  if (v < 723) {
    p.Resize(15);
    p.Set(14, 0);
  }
}

void RaiseMoveMode(cEdCmd& cmd) {
  if (cmd.m_holdMove && cmd.m_holdMove->m_nMoveMode > 1)
    cmd.m_holdMove->m_nMoveMode = static_cast<int8_t>(cmd.m_holdMove->m_nMoveMode + 3);
}

// The kind numbers the steps of one family test. "消滅" came in at 734 and the kinds after it
// were one lower until then, so the steps before 734 test those older numbers ("Old").
struct KINDMAP {
  int nStageClear, nMessage, nSetTarget, nStatusOp, nStatusOp2, nGraphicOld, nCharaEffectOld,
      nScrEffectOld, nPictureOld, nBgmOld, nArrangeOld, nFirstShifted, nArrange, nWarp;
};

constexpr KINDMAP s_kindChara = {17, 19, 21, 22, 23, 25, 29, 30, 31, 35, 37, 24, 38, 20};
constexpr KINDMAP s_kindItem = {2, 4, 6, 7, 8, 10, 14, 15, 16, 20, 22, 9, 23, 5};

void UpgradeShared(cEdCmd& cmd, cParams& p, const KINDMAP& k, uint32_t v) {
  // The steps work in the order of their versions; a step only sees the kind as it is then.
  auto Kind = [&cmd]() { return static_cast<int>(cmd.m_nKind); };
  const bool bChara = !cmd.IsItemCmd();

  if (v < 145 && Kind() == k.nStageClear) p.Resize(9);
  if (v < 166 && Kind() == k.nBgmOld) {
    p.Resize(2);
    p.Set(1, 1);
  }
  if (v < 168 && Kind() == k.nStatusOp) StatusRenumber(p, 10);
  if (v < 189 && Kind() == k.nSetTarget) {
    p.Resize(16);
    p.Insert(2, 0);
  }
  if (v < 194 && Kind() == k.nPictureOld) {
    p.Resize(15);
    p.Insert(6, 1);
  }
  if (v < 195 && (Kind() == k.nCharaEffectOld || Kind() == k.nScrEffectOld)) {
    p.Resize(3);
    p.Insert(1, 0);
  }
  if (bChara && v < 203 && (Kind() == CMD_SUMMON_CHARA || Kind() == CMD_SUMMON_ITEM)) p.Clear();
  if (bChara && v < 203 && Kind() == CMD_FLOW_OP) p.Resize(4);
  if (v < 203 && Kind() == k.nStatusOp) StatusRenumber(p, 5);
  if (v < 210 && Kind() == k.nStatusOp2 && p.Get(0) != 2 && p.Get(1) >= 6) p.Add(1, 1);
  if (v < 219 && Kind() == k.nGraphicOld && p.Get(0) == 3) p.Set(1, std::min(p.Get(1), 118) + 1);
  if (bChara && v < 220 && Kind() == CMD_SHOT && cmd.m_holdShot) {
    int16_t& n = cmd.m_holdShot->m_nGraphic;
    n = static_cast<int16_t>(std::min(n, static_cast<int16_t>(118)) + 1);
  }
  if (bChara && v < 514 && Kind() == CMD_MOVE_CHARGE && cmd.m_holdMove) {
    cmd.m_holdMove->m_nAngle = 0;
    cmd.m_holdMove->m_nAngleStep = 0;
    cmd.m_holdMove->m_bMirrorAngle = 1;
  }
  if (Kind() == k.nMessage) MessageSteps(p, v);
  if (Kind() == k.nPictureOld) PictureSteps(p, v);
  if (v < 722 && Kind() == k.nStageClear && p.Get(0) > 1) p.Add(0, 1);
  if (v < 726 && Kind() == k.nArrangeOld) {
    p.Resize(5);
    p.Set(0, 11);
  }
  if (v < 727 && Kind() == k.nArrangeOld && p.Get(0) == 11) ArrangeParamShift(p);
  if (v < 734) {
    if (Kind() >= k.nFirstShifted) cmd.m_nKind = static_cast<int8_t>(Kind() + 1);
    if (Kind() == k.nArrange && p.Get(0) >= 24) p.Add(0, 1);
  }
  if (v < 747 && Kind() == k.nSetTarget) {
    p.Resize(16);
    p.Set(10, 0);
    p.Set(11, 1);
    p.Set(14, 0);
  }
  if (bChara && v < 760 && Kind() == CMD_FLOW_OP) {
    p.Resize(4);
    p.Set(3, 0);
  }
  if (bChara && v < 764 && Kind() == CMD_FLOW_OP) CreateCondList(cmd.m_holdCond).m_bUse = 0;
  if (v < 767) {
    if (bChara && Kind() == CMD_TURN && p.Get(0) > 3) p.Add(0, 6);
    if (Kind() == k.nWarp) RaiseMoveMode(cmd);
    if (Kind() == k.nSetTarget) {
      p.Resize(16);
      p.Insert(0, 0);
    }
    if (Kind() == k.nStatusOp) OwnerRenumber(p);
    if (Kind() == k.nStatusOp2 && p.Get(0) > 1) p.Add(0, 3);
  }
}

}  // namespace

void UpgradeCmd(cEdCmd& cmd, uint32_t nVersion) {
  cParams p(cmd.m_vecParam);
  UpgradeShared(cmd, p, cmd.IsItemCmd() ? s_kindItem : s_kindChara, nVersion);
}
