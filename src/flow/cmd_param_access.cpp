/*
 * Connects each command kind's parameter index to the field that stores it. Movement kinds use the
 * command's movement record, shot kinds use its shot record, and the other kinds use m_vecParam
 * elements chosen by per-kind index lists. A FIELDREF points at one 8-, 16- or 32-bit field; it
 * reads with sign extension, writes with truncation, and does nothing when it is empty. A macro
 * generates a getter and setter for each kind, and a second macro places them into the two
 * kind-indexed tables. The lists here follow the same order as the matching label rows in the
 * parameter table.
 */
#include "flow/cmd_param_access.h"

#include <span>

#include "data/cmd.h"

namespace {

// A field of one of the widths a command record stores its values in.
struct FIELDREF {
  // The constructors set at most one of the three pointers. A default-constructed FIELDREF has
  // none, so Get leaves the value untouched and Set writes nothing.
  int8_t* p8 = nullptr;
  int16_t* p16 = nullptr;
  int32_t* p32 = nullptr;

  FIELDREF() = default;
  FIELDREF(int8_t& n) : p8(&n) {}
  FIELDREF(int16_t& n) : p16(&n) {}
  FIELDREF(int32_t& n) : p32(&n) {}

  // Narrower fields are sign-extended into the 32-bit result.
  void Get(int32_t& n) const {
    if (p8) n = *p8;
    if (p16) n = *p16;
    if (p32) n = *p32;
  }
  // Narrower fields keep only their low bits, so Set(300) on an 8-bit field stores 44.
  void Set(int32_t n) const {
    if (p8) *p8 = static_cast<int8_t>(n);
    if (p16) *p16 = static_cast<int16_t>(n);
    if (p32) *p32 = n;
  }
};

// Captureless lambdas from FIELD convert to this plain function pointer, which lets the lists be
// constant arrays.
template <class REC>
using FIELDFN = FIELDREF (*)(REC&);

// The declared type of the named field picks the FIELDREF constructor, so each entry's width
// follows the record's declaration.
#define FIELD(REC, expr) [](REC& r) { return FIELDREF(r.expr); }

// ---- Movement record fields (kinds 2, 5, 6, 20)
const FIELDFN<cEdMove> s_aLinearMove[] = {
    FIELD(cEdMove, m_nGoalX), FIELD(cEdMove, m_nGoalDotX), FIELD(cEdMove, m_nGoalY),
    FIELD(cEdMove, m_nGoalDotY), FIELD(cEdMove, m_nAngle), FIELD(cEdMove, m_nAngleStep),
};
const FIELDFN<cEdMove> s_aHomingMove[] = {
    FIELD(cEdMove, m_nHoming), FIELD(cEdMove, m_nHomingStep), FIELD(cEdMove, m_nGoalX),
    FIELD(cEdMove, m_nGoalDotX), FIELD(cEdMove, m_nGoalY), FIELD(cEdMove, m_nGoalDotY),
};
// Unlike the movement lists, GoalY comes before GoalDotX here, matching the order of the warp
// rows.
const FIELDFN<cEdMove> s_aWarp[] = {
    FIELD(cEdMove, m_nDist), FIELD(cEdMove, m_nDistStep), FIELD(cEdMove, m_nGoalX),
    FIELD(cEdMove, m_nGoalY), FIELD(cEdMove, m_nGoalDotX), FIELD(cEdMove, m_nGoalDotY),
};

// ---- Shot record fields (kinds 11 to 15)
#define FORMATION(n) FIELD(cEdShot, m_anFormation[n])
// The shot list is shared by no other kind; sword and the summons use shorter lists of the same
// record.
const FIELDFN<cEdShot> s_aShot[] = {
    FIELD(cEdShot, m_nGraphic),     FIELD(cEdShot, m_nZ),           FORMATION(0),
    FORMATION(1),                   FORMATION(2),                   FIELD(cEdShot, m_nCount),
    FIELD(cEdShot, m_nClones),      FIELD(cEdShot, m_nAngle),       FIELD(cEdShot, m_nAngleStep),
    FIELD(cEdShot, m_nSpread),      FIELD(cEdShot, m_nOffsetX),     FIELD(cEdShot, m_nOffsetXStep),
    FIELD(cEdShot, m_nOffsetY),     FIELD(cEdShot, m_nOffsetYStep), FIELD(cEdShot, m_nFaction),
    FIELD(cEdShot, m_anMoveType[0]), FIELD(cEdShot, m_anMoveType[1]), FIELD(cEdShot, m_anMoveType[2]),
    FIELD(cEdShot, m_nSpeed),       FIELD(cEdShot, m_nSpeedStep),   FIELD(cEdShot, m_nAccel),
    FIELD(cEdShot, m_nAccelStep),   FIELD(cEdShot, m_nRange),       FIELD(cEdShot, m_nRangeStep),
    FIELD(cEdShot, m_nLife),        FIELD(cEdShot, m_nLifeStep),    FIELD(cEdShot, m_nVanish),
    FIELD(cEdShot, m_nPower),       FIELD(cEdShot, m_nImpact),
};
const FIELDFN<cEdShot> s_aSword[] = {
    FIELD(cEdShot, m_nFaction), FIELD(cEdShot, m_nZ), FIELD(cEdShot, m_nPower), FIELD(cEdShot, m_nImpact),
};
// m_nRange holds a summon's existence time.
const FIELDFN<cEdShot> s_aSummonBlock[] = {
    FORMATION(0), FORMATION(1), FORMATION(2), FIELD(cEdShot, m_nCount), FIELD(cEdShot, m_nOffsetX),
    FIELD(cEdShot, m_nOffsetY),
};
const FIELDFN<cEdShot> s_aSummonChara[] = {
    FIELD(cEdShot, m_nRange), FIELD(cEdShot, m_nFaction), FORMATION(0),
    FORMATION(1),             FORMATION(2),               FIELD(cEdShot, m_nCount),
    FIELD(cEdShot, m_nOffsetX), FIELD(cEdShot, m_nOffsetY),
};
const FIELDFN<cEdShot> s_aSummonItem[] = {
    FIELD(cEdShot, m_nRange), FORMATION(0), FORMATION(1), FORMATION(2), FIELD(cEdShot, m_nCount),
    FIELD(cEdShot, m_nOffsetX), FIELD(cEdShot, m_nOffsetY),
};
#undef FORMATION
#undef FIELD

// ---- Parameter-list elements of the other kinds
const int s_aStageClear[] = {1, 6, 7, 3, 4};
// Each number indexes m_vecParam, in parameter order; for example, Message parameter 0 reads
// m_vecParam[13].
const int s_aMessage[] = {13, 1, 2, 3, 4};
const int s_aSetTarget[] = {2, 10, 13};
const int s_aStatusOperation[] = {8, 9};
const int s_aVanish[] = {1};
const int s_aChangeGraphic[] = {1, 2};
const int s_aRunEffect[] = {2, 3, 4, 5, 6};
const int s_aShowPicture[] = {13, 2, 3, 4, 5, 7};
const int s_aChangeScreenColor[] = {0, 1, 2, 3};
const int s_aChangeBackground[] = {0};

// An index out of range, or a command without a movement record, gives an empty FIELDREF.
FIELDREF MoveField(std::span<const FIELDFN<cEdMove>> fields, int i, cEdCmd& cmd) {
  if (i < 0 || static_cast<size_t>(i) >= fields.size() || !cmd.m_holdMove) return {};
  return fields[static_cast<size_t>(i)](*cmd.m_holdMove);
}

FIELDREF ShotField(std::span<const FIELDFN<cEdShot>> fields, int i, cEdCmd& cmd) {
  if (i < 0 || static_cast<size_t>(i) >= fields.size() || !cmd.m_holdShot) return {};
  return fields[static_cast<size_t>(i)](*cmd.m_holdShot);
}

// Two checks are needed here: the index must be inside the kind's list, and the listed element
// must be inside the command's parameter vector.
FIELDREF ListField(std::span<const int> elements, int i, cEdCmd& cmd) {
  if (i < 0 || static_cast<size_t>(i) >= elements.size()) return {};
  const size_t e = static_cast<size_t>(elements[static_cast<size_t>(i)]);
  if (e >= cmd.m_vecParam.size()) return {};
  return FIELDREF(cmd.m_vecParam[e]);
}

// Used for kinds 3, 4 and 7, which have table entries but no fields.
void GetCmdParamNothing(int32_t&, int, cEdCmd&) {}
void SetCmdParamNothing(int32_t, int, cEdCmd&) {}

// Each use defines a matching getter and setter for one kind over the same locator and list, so
// reads and writes always reach the same field.
#define CMD_PARAM_ACCESS(Name, Locate, table)                                                              \
  void GetCmdParam##Name(int32_t& nValue, int i, cEdCmd& cmd) { Locate(table, i, cmd).Get(nValue); }  \
  void SetCmdParam##Name(int32_t nValue, int i, cEdCmd& cmd) { Locate(table, i, cmd).Set(nValue); }

CMD_PARAM_ACCESS(LinearMove, MoveField, s_aLinearMove)
CMD_PARAM_ACCESS(ChargeMove, MoveField, s_aLinearMove)
CMD_PARAM_ACCESS(HomingMove, MoveField, s_aHomingMove)
CMD_PARAM_ACCESS(Warp, MoveField, s_aWarp)
CMD_PARAM_ACCESS(Shot, ShotField, s_aShot)
CMD_PARAM_ACCESS(Sword, ShotField, s_aSword)
CMD_PARAM_ACCESS(SummonBlock, ShotField, s_aSummonBlock)
CMD_PARAM_ACCESS(SummonChara, ShotField, s_aSummonChara)
CMD_PARAM_ACCESS(SummonItem, ShotField, s_aSummonItem)
CMD_PARAM_ACCESS(StageClear, ListField, s_aStageClear)
CMD_PARAM_ACCESS(Message, ListField, s_aMessage)
CMD_PARAM_ACCESS(SetTarget, ListField, s_aSetTarget)
CMD_PARAM_ACCESS(StatusOperation, ListField, s_aStatusOperation)
CMD_PARAM_ACCESS(Vanish, ListField, s_aVanish)
CMD_PARAM_ACCESS(ChangeGraphic, ListField, s_aChangeGraphic)
CMD_PARAM_ACCESS(RunEffect, ListField, s_aRunEffect)
CMD_PARAM_ACCESS(ShowPicture, ListField, s_aShowPicture)
CMD_PARAM_ACCESS(ChangeScreenColor, ListField, s_aChangeScreenColor)
CMD_PARAM_ACCESS(ChangeBackground, ListField, s_aChangeBackground)
#undef CMD_PARAM_ACCESS

}  // namespace

// The array is value-initialised, so every kind not assigned below stays null, and callers take a
// null entry to mean the kind cannot be arranged.
#define CMD_PARAM_SLOTS(Prefix, T)                                                                 \
  [] {                                                                                             \
    std::array<T, CMD_KIND_COUNT> a{};                                                             \
    a[2] = Prefix##LinearMove;                                                                     \
    a[3] = a[4] = a[7] = Prefix##Nothing;                                                          \
    a[5] = Prefix##ChargeMove;                                                                     \
    a[6] = Prefix##HomingMove;                                                                     \
    a[11] = Prefix##Shot;                                                                          \
    a[12] = Prefix##Sword;                                                                         \
    a[13] = Prefix##SummonBlock;                                                                   \
    a[14] = Prefix##SummonChara;                                                                   \
    a[15] = Prefix##SummonItem;                                                                    \
    a[17] = Prefix##StageClear;                                                                    \
    a[19] = Prefix##Message;                                                                       \
    a[20] = Prefix##Warp;                                                                          \
    a[21] = Prefix##SetTarget;                                                                     \
    a[22] = Prefix##StatusOperation;                                                               \
    a[24] = Prefix##Vanish;                                                                        \
    a[26] = Prefix##ChangeGraphic;                                                                 \
    a[29] = Prefix##RunEffect;                                                                     \
    a[32] = Prefix##ShowPicture;                                                                   \
    a[33] = Prefix##ChangeScreenColor;                                                             \
    a[34] = Prefix##ChangeBackground;                                                              \
    return a;                                                                                      \
  }()

const std::array<GETCMDPARAMFN, CMD_KIND_COUNT> g_apfnGetCmdParam = CMD_PARAM_SLOTS(GetCmdParam, GETCMDPARAMFN);
const std::array<SETCMDPARAMFN, CMD_KIND_COUNT> g_apfnSetCmdParam = CMD_PARAM_SLOTS(SetCmdParam, SETCMDPARAMFN);
#undef CMD_PARAM_SLOTS

// Kinds outside the two record groups report true, including kinds that have no accessors at all.
bool HasCmdParamRecord(int k, const cEdCmd& cmd) {
  switch (k) {
    case 2: case 5: case 6: case 20: return static_cast<bool>(cmd.m_holdMove);
    case 11: case 12: case 13: case 14: case 15: return static_cast<bool>(cmd.m_holdShot);
    default: return true;
  }
}
