#include "flow/status_arith.h"

#include <climits>
#include <type_traits>

#include "base/util.h"

namespace {

template <class T>
T Wrap(int64_t n) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<uint64_t>(n)));
}

double RoundHalfAway(double q) { return q >= 0 ? q + 0.5 : q - 0.5; }

template <class T>
T PercentIn(T a, T b) {
  const T p = Wrap<T>(int64_t{a} * b);
  return static_cast<T>(static_cast<int64_t>(RoundHalfAway(p * 0.01)));
}

// The operator in 64 bits.
template <class T>
int64_t Operate(T nTarget, T v, int nOp) {
  const int64_t a = nTarget, b = v;
  switch (nOp) {
    case STATUSOP_SET: return b;
    case STATUSOP_ADD: return a + b;
    case STATUSOP_SUB: return a - b;
    case STATUSOP_MUL: return a * b;
    case STATUSOP_DIV: return b == 0 ? a : a / b;
    case STATUSOP_MOD: return b == 0 ? a : a % b;
    case STATUSOP_PERCENT:
      if constexpr (sizeof(T) < sizeof(int32_t))
        return PercentIn<T>(nTarget, v);
      else
        return PercentOf(nTarget, v);
    default: return a;
  }
}

// A product that wrapped in its width has the wrong sign: factors of the same sign give the
// maximum, factors of opposite signs the minimum.
template <class T>
int64_t FixWrappedProduct(T a, T b, int64_t n, int32_t nMin, int32_t nMax) {
  const bool bSameSign = (a < 0) == (b < 0);
  if (bSameSign && n < 0) return nMax;
  if (!bSameSign && n > 0) return nMin;
  return n;
}

// A narrow width wraps every result before the clamp. In 32 bits only the product wraps; a sum,
// difference or quotient is clamped as it stands, so one that leaves the 32-bit range saturates.
template <class T>
void ApplyIn(T& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax) {
  const T b = Wrap<T>(v);
  int64_t n = Operate<T>(nTarget, b, nOp);
  if (sizeof(T) < sizeof(int32_t) || nOp == STATUSOP_MUL) n = Wrap<T>(n);
  if (nOp == STATUSOP_MUL) n = FixWrappedProduct<T>(nTarget, b, n, nMin, nMax);
  if (n < nMin)
    n = nMin;
  else if (n > nMax)
    n = nMax;
  nTarget = Wrap<T>(n);
}

}  // namespace

void ApplyStatusOp32(int32_t& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax) {
  ApplyIn(nTarget, v, nOp, nMin, nMax);
}
void ApplyStatusOp16(int16_t& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax) {
  ApplyIn(nTarget, v, nOp, nMin, nMax);
}
void ApplyStatusOp8(int8_t& nTarget, int32_t v, int nOp, int32_t nMin, int32_t nMax) {
  ApplyIn(nTarget, v, nOp, nMin, nMax);
}

int16_t PercentOf16(int16_t a, int16_t b) { return PercentIn(a, b); }
int8_t PercentOf8(int8_t a, int8_t b) { return PercentIn(a, b); }

int8_t ClampInt8(int8_t n, int8_t nMin, int8_t nMax) { return n < nMin ? nMin : n > nMax ? nMax : n; }

int CompareValue16(int32_t a, int32_t b, int nOp) { return CompareByOp(Wrap<int16_t>(a), Wrap<int16_t>(b), nOp); }
int CompareValue8(int32_t a, int32_t b, int nOp) { return CompareByOp(Wrap<int8_t>(a), Wrap<int8_t>(b), nOp); }
