// The statuses flows read and change: a character's statuses (stored in its definition copy, its
// HP and SP, its variables) and the system statuses of the play in progress; and the value sources
// a status condition or a status operation takes its operand from.
#pragma once
#include <cstdint>

class cChara;

// Character statuses, numbered as the editor lists them.
enum eCHARASTATUS {
  CHST_VAR = 0,  // a character variable, by number
  CHST_HP = 1,
  CHST_SP = 2,
  CHST_MAXHP = 3,
  CHST_MAXSP = 4,
  CHST_ID = 5,
  CHST_Z = 6,
  CHST_MARK = 7,
  CHST_SIGHT = 8,  // half blocks; a status of player characters only
  CHST_POWER = 9,
  CHST_IMPACT = 10,
  CHST_DEFENCE = 11,
  CHST_RESIST = 12,
  CHST_STOP = 13,
  CHST_SCORE = 14,
  CHARA_STATUS_COUNT = 15,
};

// System statuses.
enum eSYSSTATUS { SYST_TIME = 0, SYST_SCROLLX = 1, SYST_SCROLLY = 2, SYST_SCORE = 3, SYST_LIFE = 4 };

// "自分", "ターゲット1".."ターゲット4", "システム".
constexpr int WHOSE_SELF = 0;
constexpr int WHOSE_SYSTEM = 5;

// Value sources ("定数", "乱数", "ステータス", "変数").
enum eVALUESRC { VALSRC_CONST = 0, VALSRC_RAND = 1, VALSRC_STATUS = 2, VALSRC_VAR = 3 };

// The stored field of a status, in its width, with the range a status operation keeps it in.
struct STATUSREF {
  int8_t* p8 = nullptr;
  int16_t* p16 = nullptr;
  int32_t* p32 = nullptr;
  int32_t nMin = 0;
  int32_t nMax = 0;

  int32_t Get() const { return p8 ? *p8 : p16 ? *p16 : p32 ? *p32 : 0; }
};

// The field of character status nStatus (nVar: the variable number of status 0). False for a
// number outside the list, and for the sight of a character that is not a player character.
bool CharaStatusRef(cChara& chara, int nStatus, int nVar, STATUSREF& ref);

// The character a whose number names: target slot 1..4 (null when empty), else the acting one.
cChara* StatusOwner(cChara& acting, int nWhose);

// System status nStatus as a value (see ReadStatusValue); false outside the list.
bool ReadSysStatus(int nStatus, int32_t& nValue);
// A status read as a value: system statuses for whose 5 (the time is 0 without a time limit,
// unlimited lives are 0). False when the status cannot be read: an empty target slot, a number
// outside the lists, or the sight of a non-player character.
bool ReadStatusValue(cChara& acting, int nWhose, int nStatus, int nVar, int32_t& nValue);
// Common (scope 0) or stage (scope 1) variable n; 0 for any other scope.
int32_t ReadVarValue(int nScope, int n);

// Where an operand comes from.
struct VALUESOURCE {
  int32_t nSrc = VALSRC_CONST;
  int32_t nConst = 0;
  int32_t nRandMin = 0, nRandMax = 0;
  int32_t nWhose = 0, nStatus = 0;  // a status; nIndex is then the variable number of status 0
  int32_t nVarScope = 0;            // a variable: 0 common, 1 stage, by number nIndex
  int32_t nIndex = 0;
};

// The operand; false when a status source cannot be read (see ReadStatusValue).
bool EvalValueSource(const VALUESOURCE& src, cChara& acting, int32_t& nValue);
