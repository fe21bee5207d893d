// The status condition ("ステータス条件"): a variable or a status compared with a value taken from a
// constant, a random number, a status or a variable.
#pragma once
#include <cstdint>

class cChara;
class cEdCond;

// 1 when the condition holds for the acting character. False when its value or subject cannot be
// read (an empty target slot, the sight of a non-player character, a scope or number outside the
// lists) and for the lives while they are unlimited. The value read from the condition's source is
// kept in its m_nValue (a constant stays as it was).
int TestStatusCond(cEdCond& cond, cChara& chara);

// Compares a 32- or 16-bit subject with the value by the comparison code. With bPercent the value
// is first that percentage of nMax (rounded half away from zero, kept within 0..999999); a subject
// without a maximum (nMax < 0) then compares with 0.
int TestCondValue32(int32_t nSubject, int32_t nValue, int nOp, int bPercent, int32_t nMax);
int TestCondValue16(int32_t nSubject, int32_t nValue, int nOp, int bPercent);
