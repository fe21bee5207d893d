/*
 * Evaluates a line of code text for a character and writes any assignment through to the stored
 * value it names. EvalCode clears the shared error flag, then EvalCodeParens replaces each
 * bracketed group and function call with its decimal value, recursing up to CODE_NEST_MAX deep.
 * EvalCodeTokens then splits the remaining text at spaces into tokens and binds variables and
 * statuses to their storage. It reduces the operators level by level. Any failure sets
 * g_bCodeError, which makes EvalCode return 0 and skip the HP and SP gauges; assignments already
 * stored stay.
 */
#include "flow/code_eval.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/guarded.h"
#include "base/util.h"
#include "data/save_data.h"
#include "data/stage.h"
#include "data/system_data.h"
#include "flow/code_keywords.h"
#include "flow/code_text.h"
#include "host/text/cp932.h"
#include "stage/chara.h"
#include "stage/player.h"
#include "stage/stage_scene.h"

// Set to 1 by any failure during evaluation; only EvalCode clears it, at its start.
int32_t g_bCodeError = 0;

namespace {

enum CODETOKEN_KIND { CTK_NUMBER = 0, CTK_VARIABLE = 1, CTK_STATUS = 2, CTK_SYSSTATUS = 3, CTK_OPERATOR = 4 };

// Character statuses the assignment follow-ups look at.
enum { CS_HP = 8, CS_SP = 9, CS_MHP = 10, CS_MSP = 11, CS_SIGHT = 15 };
// System statuses.
enum { SS_TIME = 0, SS_SCRLX = 1, SS_SCRLY = 2, SS_SCORE = 3, SS_LIFE = 4 };
// Values are positions in the operator keyword table, since MakeToken stores FindKeyword's index
// as nOp; Operate divides only for OP_DIV and takes the remainder for every index past it.
enum { OP_ASSIGN = 0, OP_ADD = 1, OP_SUB = 2, OP_MUL = 3, OP_DIV = 4, OP_MOD = 5 };
constexpr int OBJ_SYS = 7;
constexpr int32_t VALUE_MAX = 999999;
constexpr int32_t LIFE_UNLIMITED = 999999;

// nValue is read once, when the token is bound, and later operations use that copy. pStore, nWidth
// and the bounds serve only an assignment to the token, and nStatus, nSysStatus and pOwner only
// the follow-ups after it.
struct CODETOKEN {
  int32_t nKind = CTK_NUMBER;
  int32_t nValue = 0;
  void* pStore = nullptr;  // the stored value the token stands for (variables and statuses)
  int32_t nWidth = 4;      // bytes of the stored value
  int32_t nOp = 0;
  int32_t nMin = -VALUE_MAX, nMax = VALUE_MAX;
  int32_t nStatus = -1;
  int32_t nSysStatus = -1;
  cChara* pOwner = nullptr;
};

void SetCodeError() { g_bCodeError = 1; }

// Bounds that hold whichever way round they are given.
int32_t ClampValue(int32_t n, int32_t nMin, int32_t nMax) {
  // With the bounds reversed the lower one wins: (5, 3, 2) first drops to 2, then rises to 3.
  if (n > nMax) n = nMax;
  if (n < nMin) n = nMin;
  return n;
}

// Leading blanks, an optional sign, then digits up to the first other byte; 0 without digits.
// Saturates at the int32 bounds.
int32_t CodeAtoi(std::string_view s) {
  // Blanks are space and the control bytes tab to carriage return. For example, "  -12ab" gives
  // -12 and "abc" gives 0.
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool bNeg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) bNeg = s[i++] == '-';
  int64_t n = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    n = n * 10 + (s[i] - '0');
    // The magnitude is capped at 2^31 so the negation can still reach INT32_MIN exactly:
    // "-99999999999" gives INT32_MIN, and the cap at the end turns "99999999999" into INT32_MAX.
    if (n > int64_t{INT32_MAX} + 1) n = int64_t{INT32_MAX} + 1;
  }
  if (bNeg) n = -n;
  if (n > INT32_MAX) n = INT32_MAX;
  return static_cast<int32_t>(n);
}

// Index of the word in the keyword table; the table's closing empty entry never matches.
int FindKeyword(const CODEKEYWORDS& vecTable, std::string_view strWord) {
  for (size_t i = 0; i < vecTable.size(); ++i) {
    if (!vecTable[i].empty() && vecTable[i] == strWord) return static_cast<int>(i);
  }
  return -1;
}

template <class T>
void Bind(CODETOKEN& tok, T* p, int32_t nMin, int32_t nMax) {
  tok.pStore = p;
  tok.nWidth = static_cast<int32_t>(sizeof(T));
  tok.nValue = static_cast<int32_t>(*p);
  tok.nMin = nMin;
  tok.nMax = nMax;
}

int32_t StoreValue(const CODETOKEN& tok, int32_t n) {
  // Writes with the stored width and returns what reads back, so the result is the value actually
  // kept rather than the int32 that was asked for.
  switch (tok.nWidth) {
    case 1: *static_cast<int8_t*>(tok.pStore) = static_cast<int8_t>(n); return *static_cast<int8_t*>(tok.pStore);
    case 2: *static_cast<int16_t*>(tok.pStore) = static_cast<int16_t>(n); return *static_cast<int16_t*>(tok.pStore);
    default: *static_cast<int32_t*>(tok.pStore) = n; return n;
  }
}

// The stored field of character status nIndex (0..21) of the character.
void BindStatus(CODETOKEN& tok, cChara& c, int nIndex) {
  cEdChara& d = c.m_Def;
  switch (nIndex) {
    // HP and SP are clamped to the definition's maxima, while a maximum cannot go below 1.
    case CS_HP: Bind(tok, &c.m_nHp, 0, d.m_nMaxHp); break;
    case CS_SP: Bind(tok, &c.m_nSp, 0, d.m_nMaxSp); break;
    case CS_MHP: Bind(tok, &d.m_nMaxHp, 1, VALUE_MAX); break;
    case CS_MSP: Bind(tok, &d.m_nMaxSp, 1, VALUE_MAX); break;
    case 12: Bind(tok, &d.m_nCharaId, 0, 99); break;
    case 13: Bind(tok, &d.m_nZ, 0, 7); break;
    case 14: Bind(tok, &d.m_nMark, 0, 119); break;
    case CS_SIGHT: Bind(tok, &d.m_nSight, 0, 40); break;
    case 16: Bind(tok, &d.m_nPower, -VALUE_MAX, VALUE_MAX); break;
    case 17: Bind(tok, &d.m_nImpact, -20, 20); break;
    case 18: Bind(tok, &d.m_nDefence, 0, VALUE_MAX); break;
    case 19: Bind(tok, &d.m_nImpactResist, 0, 20); break;
    case 20: Bind(tok, &d.m_nStop, 0, 200); break;
    case 21: Bind(tok, &d.m_nScore, -VALUE_MAX, VALUE_MAX); break;
    // Indices 0 to 7 reach the character's variables 1 to 8 through the guarded VecAt, as do any
    // indices above 21.
    default: Bind(tok, &VecAt(c.m_vecVar, nIndex + 1), -VALUE_MAX, VALUE_MAX); break;  // v1..v8
  }
}

// The stored value of system status nIndex (0..4); false when play has no stage scene.
bool BindSysStatus(CODETOKEN& tok, int nIndex) {
  // Only the time needs a stage scene; any index past the score binds the life.
  switch (nIndex) {
    case SS_TIME:
      if (!g_lpStageScene) return false;
      Bind(tok, &g_lpStageScene->m_nTime, 0, 999);
      return true;
    case SS_SCRLX: Bind(tok, &g_EdStage.m_nScrollX, -480, 480); return true;
    case SS_SCRLY: Bind(tok, &g_EdStage.m_nScrollY, -480, 480); return true;
    case SS_SCORE: Bind(tok, &g_SaveData.m_nScore, 0, VALUE_MAX); return true;
    default:  // life: unlimited lives read as 0 and stay unlimited
      if (g_SaveData.m_nLife == LIFE_UNLIMITED) {
        // Both bounds equal the unlimited value, so an assignment keeps it unlimited while the
        // token reads 0.
        Bind(tok, &g_SaveData.m_nLife, LIFE_UNLIMITED, LIFE_UNLIMITED);
        tok.nValue = 0;
      } else {
        Bind(tok, &g_SaveData.m_nLife, 0, 99);
      }
      return true;
  }
}

// The character an object prefix names, or null (an empty slot, or "sys").
cChara* ResolveObject(int nObj, cChara* pChara) {
  // Object 6 is the hero and 0 the running character. Objects 1 and 2 both read target slot 0, and
  // 3 to 5 read slots 1 to 3.
  if (nObj == 6) return g_vPlayer.empty() ? nullptr : &g_vPlayer[0];
  if (nObj == OBJ_SYS || !pChara) return nullptr;
  if (nObj == 0) return pChara;
  return pChara->m_vecTarget[static_cast<size_t>(nObj <= 2 ? 0 : nObj - 2)];
}

// Turns a finished word into a token; false after an error.
bool MakeToken(std::vector<CODETOKEN>& vecTok, std::string_view strWord, int nObj, cChara* pChara) {
  CODETOKEN tok;
  // Operators are matched first, so they never need an object.
  const int nOp = FindKeyword(g_astrCodeOp, strWord);
  if (nOp >= 0) {
    tok.nKind = CTK_OPERATOR;
    tok.nOp = nOp;
    vecTok.push_back(tok);
    return true;
  }
  cChara* pOwner = ResolveObject(nObj, pChara);
  // Every other word needs a character, even a plain number: with no running character and no
  // prefix, ResolveObject returns null and evaluation stops.
  if (!pOwner && nObj != OBJ_SYS) {  // an empty slot ends the evaluation without a word
    SetCodeError();
    return false;
  }
  // Only the first byte is compared with the first bytes of the two variable keywords; the rest of
  // the word is the index, read by CodeAtoi and reached through the guarded VecAt.
  if (strWord[0] == g_astrCodeVar[0][0] || strWord[0] == g_astrCodeVar[1][0]) {
    tok.nKind = CTK_VARIABLE;
    const int n = CodeAtoi(strWord.substr(1));
    if (strWord[0] == g_astrCodeVar[0][0]) {
      Bind(tok, &VecAt(g_SaveData.m_vecCommonVar, n), -VALUE_MAX, VALUE_MAX);
    } else {
      // Stage variables exist only while a stage scene does.
      if (!g_lpStageScene) {
        SetCodeError();
        return false;
      }
      Bind(tok, &VecAt(g_lpStageScene->m_vecStageVar, n), -VALUE_MAX, VALUE_MAX);
    }
  } else if (const int nStatus = FindKeyword(g_astrCodeStatus, strWord); nStatus >= 0) {
    if (!pOwner) {  // "sys" has no character statuses
      ErrorBoxf("%s", SJC("オブジェクトの設定エラー!"));
      SetCodeError();
      return false;
    }
    tok.nKind = CTK_STATUS;
    tok.nStatus = nStatus;
    tok.pOwner = pOwner;
    BindStatus(tok, *pOwner, nStatus);
  } else if (const int nSys = FindKeyword(g_astrCodeSysStatus, strWord); nSys >= 0) {
    tok.nKind = CTK_SYSSTATUS;
    tok.nSysStatus = nSys;
    if (!BindSysStatus(tok, nSys)) {
      SetCodeError();
      return false;
    }
  } else {
    // Any word that matches nothing reads as a number, so a word without leading digits counts as
    // 0.
    tok.nValue = CodeAtoi(strWord);
  }
  vecTok.push_back(tok);
  return true;
}

// What an assignment sets off besides the stored value.
void AfterAssign(const CODETOKEN& tok, int32_t nValue, cChara* pRunning) {
  cChara* pOwner = tok.pOwner;
  if (tok.nKind == CTK_STATUS && pOwner) {
    switch (tok.nStatus) {
      case CS_HP:
        // The death check is requested only for another character whose HP reached 0 or less.
        if (pOwner != pRunning && pOwner->m_nHp <= 0 && g_lpStageScene) g_lpStageScene->m_bHpCheck = 1;
        break;
      // The current value moves into 1 to the new maximum: HP 50 with a new maximum of 30 becomes
      // 30, and HP 0 becomes 1.
      case CS_MHP: pOwner->m_nHp = ClampValue(pOwner->m_nHp, 1, nValue); break;
      case CS_MSP: pOwner->m_nSp = ClampValue(pOwner->m_nSp, 1, nValue); break;
      case CS_SIGHT:
        if (pOwner->m_nControl == 0) {
          // Only characters with control 0 take the sight, stored times 16, and the sight mask is
          // rebuilt at once.
          pOwner->m_nSight = nValue * 16;
          if (g_lpStageScene) g_lpStageScene->RebuildSightMask();
        }
        break;
      default: break;
    }
  } else if (tok.nKind == CTK_SYSSTATUS && (tok.nSysStatus == SS_SCRLX || tok.nSysStatus == SS_SCRLY)) {
    if (g_lpStageScene) g_lpStageScene->RearmAutoScroll(tok.nSysStatus == SS_SCRLX ? 0 : 1);
  }
}

// The sums, differences and products are computed in unsigned arithmetic and wrap instead of
// overflowing: INT32_MAX plus 1 gives INT32_MIN.
int32_t WrapAdd(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
int32_t WrapSub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
int32_t WrapMul(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }

// One operation; false after an error.
bool Operate(const CODETOKEN& left, const CODETOKEN& op, const CODETOKEN& right, int32_t& nResult,
             const std::string& strText, cChara* pRunning) {
  const int32_t a = left.nValue, b = right.nValue;
  switch (op.nOp) {
    case OP_ASSIGN:
      // Only a bound variable or status can be assigned. A number, or a result from an earlier
      // reduction, has no storage and fails.
      if (!left.pStore) {
        ErrorBoxf("%s", SJC("代入先が不正です！"));
        return false;
      }
      // The right value is clamped to the left token's range, and the stored value becomes the
      // result for the next reduction.
      nResult = StoreValue(left, ClampValue(b, left.nMin, left.nMax));
      AfterAssign(left, nResult, pRunning);
      return true;
    case OP_ADD: nResult = WrapAdd(a, b); return true;
    case OP_SUB: nResult = WrapSub(a, b); return true;
    case OP_MUL: nResult = WrapMul(a, b); return true;
    default:
      if (b == 0) {
        ErrorBoxf("%s(%s)", SJC("0除算が行われました！"), strText.c_str());
        return false;
      }
      // INT32_MIN divided by -1 does not fit in an int32, so the quotient is taken as INT32_MIN
      // and the remainder as 0.
      if (a == INT32_MIN && b == -1) {
        nResult = op.nOp == OP_DIV ? INT32_MIN : 0;
      } else {
        nResult = op.nOp == OP_DIV ? a / b : a % b;
      }
      return true;
  }
}

}  // namespace

int EvalCodeTokens(const std::string& strText, cChara* pChara) {
  std::vector<CODETOKEN> vecTok;
  vecTok.reserve(16);
  int nObj = 0;
  bool bTokenMade = false;
  size_t nWordStart = 0;
  const size_t nLen = strText.size();
  // The index runs one past the text and treats that position as '\0', so the last word is always
  // turned into a token.
  for (size_t i = 0;; ++i) {
    const char c = i < nLen ? strText[i] : '\0';
    const std::string_view strWord(strText.data() + nWordStart, i - nWordStart);
    if (c == ' ' || c == '\0') {
      if (!strWord.empty()) {
        if (!MakeToken(vecTok, strWord, nObj, pChara)) return 0;
        // A prefix applies to the next word only.
        nObj = 0;
        bTokenMade = true;
      }
      nWordStart = i + 1;
      if (c == '\0') break;
    } else if (c == '.') {
      // The text before a dot must name an object. An unknown name is an error only while no token
      // has been made since the previous dot; otherwise that text is dropped and the word restarts
      // after the dot.
      const int nFound = FindKeyword(g_astrCodeObj, strWord);
      if (nFound >= 0) {
        nObj = nFound;
      } else if (!bTokenMade) {
        ErrorBoxf(SJC("オブジェクト \"%s.\" が認識できません！"), std::string(strWord).c_str());
        SetCodeError();
        return 0;
      }
      nWordStart = i + 1;
      bTokenMade = false;
    }
  }

  int32_t nResult = 0;
  // Before any reduction the result is the last operand's value, so text without operators, such
  // as "5", returns 5.
  for (const CODETOKEN& tok : vecTok) {
    if (tok.nKind != CTK_OPERATOR) nResult = tok.nValue;
  }
  const bool bLegacy = g_SystemData.m_bLegacyCodeEval != 0;
  // Levels run from 0 to 2, taken from g_anCodeOpPrec. After each reduction the scan restarts from
  // the front, so within a level the leftmost operator goes first.
  for (int nLevel = 0; nLevel <= 2; ++nLevel) {
    for (size_t i = 0; i < vecTok.size();) {
      const CODETOKEN& op = vecTok[i];
      if (op.nKind != CTK_OPERATOR || VecAt(g_anCodeOpPrec, op.nOp) != nLevel) {
        ++i;
        continue;
      }
      const int n = static_cast<int>(i);
      if (!Operate(VecAt(vecTok, n - 1), op, VecAt(vecTok, n + 1), nResult, strText, pChara)) {
        SetCodeError();
        return 0;
      }
      CODETOKEN num;
      num.nValue = nResult;
      // The result takes the left operand's place; the legacy reduction leaves the right one.
      const size_t nAt = i == 0 ? 0 : i - 1;
      const size_t nEnd = bLegacy ? i + 1 : std::min(i + 2, vecTok.size());
      vecTok[nAt] = num;
      vecTok.erase(vecTok.begin() + static_cast<std::ptrdiff_t>(nAt + 1),
                   vecTok.begin() + static_cast<std::ptrdiff_t>(std::max(nEnd, nAt + 1)));
      i = 0;
    }
  }
  return nResult;
}

namespace {

// Index of the ")" that closes the "(" at nOpen, or npos.
size_t FindClosing(const std::string& s, size_t nOpen) {
  // Counts nested opens so that in "(a(b)c)" the search from 0 skips the inner pair and returns 6.
  int nDepth = 0;
  for (size_t i = nOpen + 1; i < s.size(); ++i) {
    if (s[i] == '(') {
      ++nDepth;
    } else if (s[i] == ')') {
      if (nDepth == 0) return i;
      --nDepth;
    }
  }
  return std::string::npos;
}

// "rand( a , b )" with its arguments between nOpen and nClose; false after an error.
bool CallFunction(const std::string& strName, const std::string& s, size_t nOpen, size_t nClose, cChara* pChara,
                  int nDepth, int32_t& nValue) {
  std::vector<int32_t> vecArg;
  int nLevel = 0;
  size_t nArgStart = nOpen + 1;
  // The loop includes nClose, so the last argument is closed by the final ')', which falls through
  // to the argument branch at level 0.
  for (size_t i = nOpen + 1; i <= nClose; ++i) {
    const char c = s[i];
    if (c == '(') {
      ++nLevel;
    } else if (c == ')' && nLevel > 0) {
      --nLevel;
    } else if ((c == ',' && nLevel == 0) || i == nClose) {
      // Each argument is evaluated as its own code text one level deeper. An empty argument is
      // skipped, so "rand(,5)" has one argument and fails the count of two.
      if (i > nArgStart) vecArg.push_back(EvalCodeParens(s.substr(nArgStart, i - nArgStart), pChara, nDepth + 1));
      nArgStart = i + 1;
    }
  }
  if (vecArg.size() != 2) {
    ErrorBoxf(SJC("関数 %s の引数が不正です！"), strName.c_str());
    return false;
  }
  // Every name in the function table ends here, and the two arguments go to RandRange.
  nValue = RandRange(vecArg[0], vecArg[1]);
  return true;
}

}  // namespace

int EvalCodeParens(const std::string& strText, cChara* pChara, int nDepth) {
  if (nDepth > CODE_NEST_MAX) {
    SetCodeError();
    return 0;
  }
  // Text without '(' goes straight to the tokens without being copied.
  if (strText.find('(') == std::string::npos) return EvalCodeTokens(strText, pChara);
  std::string s = strText;
  size_t nWord = 0;
  size_t p = 0;
  while (p < s.size()) {
    const char c = s[p];
    if (c == ' ') {
      nWord = ++p;
      continue;
    }
    if (c != '(') {
      ++p;
      continue;
    }
    const size_t nClose = FindClosing(s, p);
    if (nClose == std::string::npos) {
      ErrorBoxf("%s", SJC("\")\"が見つかりません！"));
      SetCodeError();
      return 0;
    }
    int32_t nValue = 0;
    // A '(' at the start of a word opens a group. Otherwise the text from the word's start up to
    // the '(' must be a function name; an unknown name leaves the '(' in the text and the scan
    // moves on.
    if (p == nWord) {
      nValue = EvalCodeParens(s.substr(p + 1, nClose - p - 1), pChara, nDepth + 1);
    } else {
      const std::string strName = s.substr(nWord, p - nWord);
      if (FindKeyword(g_astrCodeFunc, strName) < 0) {
        ++p;
        continue;
      }
      if (!CallFunction(strName, s, p, nClose, pChara, nDepth, nValue)) {
        SetCodeError();
        return 0;
      }
    }
    // The word through its ')' becomes the decimal value and the scan resumes at that spot: "x =
    // (2 + 3) * 4" becomes "x = 5 * 4".
    s = s.substr(0, nWord) + std::to_string(nValue) + s.substr(nClose + 1);
    p = nWord;
  }
  return EvalCodeTokens(s, pChara);
}

int EvalCode(const std::string& strCode, cChara* pChara) {
  g_bCodeError = 0;
  // HP and SP are read before evaluation so their changes can start the gauges: HP 40 falling to
  // 25 starts the HP gauge with -15.
  const int32_t nHp = pChara ? pChara->m_nHp : 0;
  const int32_t nSp = pChara ? pChara->m_nSp : 0;
  // A copy is made only when the text holds a NUL, and it is cut by StrTruncateAtNul before
  // evaluation.
  if (strCode.find('\0') == std::string::npos) {
    EvalCodeParens(strCode, pChara, 0);
  } else {
    std::string strText = strCode;
    StrTruncateAtNul(strText);
    EvalCodeParens(strText, pChara, 0);
  }
  if (g_bCodeError) return 0;
  if (pChara && pChara->m_nHp != nHp) pChara->StartHpGauge(pChara->m_nHp - nHp);
  if (pChara && pChara->m_nSp != nSp) pChara->StartSpGauge(pChara->m_nSp - nSp);
  return 1;
}
