// The arithmetic of status operations and arranges, and the comparisons of status conditions, in
// the three widths a status may be stored in. Results are clamped to the status's range.
#pragma once
#include <cstdint>

// Arithmetic operators ("＝", "＋", "－", "×", "÷", "÷ X の余り", "X ％").
enum eSTATUSOP {
  STATUSOP_SET = 0,
  STATUSOP_ADD = 1,
  STATUSOP_SUB = 2,
  STATUSOP_MUL = 3,
  STATUSOP_DIV = 4,
  STATUSOP_MOD = 5,
  STATUSOP_PERCENT = 6,
};

// Applies operator nOp with operand v to the target, then clamps it to [nMin, nMax]. Division and
// remainder by 0 leave the target as it was; an unknown operator too. A product wraps in 32 bits;
// when the wrapped product has the wrong sign it goes to max (factors of the same sign) or min
// (opposite signs). A quotient or sum that leaves the 32-bit range saturates to the bound it
// overflows toward; a percentage keeps its wrapped 32-bit product as it always did.
void ApplyStatusOp32(int32_t& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax);
// The same for 8- and 16-bit statuses: the operand is cut to the width first, and every result
// (a product or a quotient as well as a sum) wraps in the width before the clamp, a product with
// the same sign test as in 32 bits.
void ApplyStatusOp16(int16_t& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax);
void ApplyStatusOp8(int8_t& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax);

// a x b x 0.01 rounded half away from zero, the product wrapping in the width.
int16_t PercentOf16(int16_t a, int16_t b);
int8_t PercentOf8(int8_t a, int8_t b);
// The value clamped into [nMin, nMax].
int8_t ClampInt8(int8_t n, int8_t nMin, int8_t nMax);

// Comparison codes 0..7 (CompareByOp) with both values cut to the width.
int CompareValue16(int32_t a, int32_t b, int nOp);
int CompareValue8(int32_t a, int32_t b, int nOp);
