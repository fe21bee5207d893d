// The operators of status operations and arranges in the three widths, their clamps, and the
// narrow comparisons.
#include <gtest/gtest.h>

#include <climits>

#include "base/util.h"
#include "flow/status_arith.h"

namespace {

// The range ends that most 32-bit cases clamp to.
constexpr int32_t M = 999999;

// One operation: a width of 8, 16 or 32 chooses the function; nStart is the target, v the operand,
// nOp the operator, nMin..nMax the clamp and nExpect the result.
struct OpCase {
  int nWidth;
  int32_t nStart, v;
  int nOp;
  int32_t nMin, nMax, nExpect;
  const char* szWhy;
};

// The start is first cut to the width, and the result is widened back to int32 so that all widths
// compare alike.
int32_t Apply(const OpCase& k) {
  switch (k.nWidth) {
    case 8: {
      int8_t n = static_cast<int8_t>(k.nStart);
      ApplyStatusOp8(n, k.v, k.nOp, k.nMin, k.nMax);
      return n;
    }
    case 16: {
      int16_t n = static_cast<int16_t>(k.nStart);
      ApplyStatusOp16(n, k.v, k.nOp, k.nMin, k.nMax);
      return n;
    }
    // Any width other than 8 or 16 goes to the 32-bit operation.
    default: {
      int32_t n = k.nStart;
      ApplyStatusOp32(n, k.v, k.nOp, k.nMin, k.nMax);
      return n;
    }
  }
}

}  // namespace

TEST(StatusArith, OperatorsWidthsAndClamps) {
  // A narrow sum wraps in its width before it is clamped. For example, the 8-bit case 7 + 127 =
  // 134 wraps to -122, which clamps to 0. The 16-bit case 3000 + 30000 = 33000 wraps to -32536 and
  // also clamps to 0.
  const OpCase cases[] = {
      {32, 5, 9, STATUSOP_SET, -M, M, 9, "set"},
      {32, 5, 9, STATUSOP_ADD, -M, M, 14, "add"},
      {32, 5, 9, STATUSOP_SUB, -M, M, -4, "subtract"},
      {32, 5000, 1000, STATUSOP_MUL, -M, M, M, "a product out of range clamps"},
      {32, 0, -3, STATUSOP_MUL, -M, M, 0, "zero times negative"},
      // A 32-bit product wraps; only a wrapped product of the wrong sign goes to an end of the range.
      {32, 999999, 4295, STATUSOP_MUL, -M, M, 28409, "999999 x 4295 wraps to 28409, positive: kept"},
      {32, -999999, 4295, STATUSOP_MUL, -M, M, -28409, "-999999 x 4295 wraps to -28409, negative: kept"},
      {32, 100000, 30000, STATUSOP_MUL, -M, M, M, "3000000000 wraps negative; same signs give max"},
      {32, -100000, 30000, STATUSOP_MUL, -M, M, -M, "-3000000000 wraps positive; opposite signs give min"},
      {32, -100000, -30000, STATUSOP_MUL, INT32_MIN, INT32_MAX, INT32_MAX, "two negatives that wrap give max"},
      {32, 65536, 65536, STATUSOP_MUL, -M, M, 0, "65536 x 65536 wraps to 0"},
      {32, -7, 3, STATUSOP_MOD, -M, M, -1, "remainder takes the target's sign"},
      {32, 7, 0, STATUSOP_DIV, -M, M, 7, "divide by 0 leaves the value"},
      {32, 7, 0, STATUSOP_MOD, -M, M, 7, "remainder by 0 leaves the value"},
      {32, -7, 2, STATUSOP_DIV, -M, M, -3, "division truncates toward zero"},
      {32, INT32_MIN, -1, STATUSOP_DIV, INT32_MIN, INT32_MAX, INT32_MAX, "the one quotient past int32 saturates"},
      {32, INT32_MIN, -1, STATUSOP_MOD, INT32_MIN, INT32_MAX, 0, "its remainder is 0"},
      {32, 3, 50, STATUSOP_PERCENT, -M, M, 2, "1.5 rounds away from zero"},
      {32, -3, 50, STATUSOP_PERCENT, -M, M, -2, "-1.5 rounds away from zero"},
      {32, 65536, 65536, STATUSOP_PERCENT, INT32_MIN, INT32_MAX, 0, "the percent product wraps in 32 bits"},
      {32, M, INT32_MAX, STATUSOP_ADD, -M, M, M, "a sum past int32 clamps to max"},
      {32, -M, INT32_MAX, STATUSOP_SUB, -M, M, -M, "a difference past int32 clamps to min"},
      {32, 5, 9, 7, -M, M, 5, "an unknown operator leaves the value"},
      {32, 5, 9, -1, 0, 3, 3, "and the clamp still applies"},
      {8, 3, 8, STATUSOP_SET, 0, 7, 7, "Z set to 8 is stored as 7"},
      {8, 0, -25, STATUSOP_SET, -20, 20, -20, "impact -25 is stored as -20"},
      {8, 7, 127, STATUSOP_ADD, 0, 7, 0, "an 8-bit sum wraps before the clamp"},
      {8, 3, 259, STATUSOP_SET, 0, 7, 3, "the operand is cut to 8 bits"},
      {8, 16, 16, STATUSOP_MUL, -20, 20, 0, "an 8-bit product wraps before the clamp (256 is 0)"},
      {8, 5, 52, STATUSOP_MUL, 0, 7, 4, "260 is 4 in 8 bits"},
      {8, 5, 4, STATUSOP_MUL, 0, 7, 7, "a product inside the width clamps"},
      {8, -128, -1, STATUSOP_DIV, -128, 127, -128, "the 8-bit quotient wraps (128 is -128)"},
      {8, 50, 6, STATUSOP_PERCENT, -128, 127, 0, "the 8-bit percent product wraps (300 is 44)"},
      {8, 5, 10, STATUSOP_PERCENT, -128, 127, 1, "an 8-bit 0.5 rounds away from zero"},
      {8, -5, 10, STATUSOP_PERCENT, -128, 127, -1, "an 8-bit -0.5 rounds away from zero"},
      {8, 2, 20, STATUSOP_PERCENT, -128, 127, 0, "an 8-bit 0.4 rounds to 0"},
      {16, 3000, 30000, STATUSOP_ADD, 0, 200, 0, "a 16-bit sum wraps before the clamp"},
      {16, 10, 65546, STATUSOP_ADD, 0, 200, 20, "the operand is cut to 16 bits"},
      {16, 200, 328, STATUSOP_MUL, 0, 200, 64, "a 16-bit product wraps before the clamp (65600 is 64)"},
      {16, 150, 3, STATUSOP_MUL, 0, 200, 200, "a 16-bit product inside the width clamps"},
      {16, 15, 10, STATUSOP_PERCENT, 0, 200, 2, "a 16-bit 1.5 rounds away from zero"},
      {16, -15, 10, STATUSOP_PERCENT, -200, 200, -2, "a 16-bit -1.5 rounds away from zero"},
      {16, 149, 1, STATUSOP_PERCENT, 0, 200, 1, "a 16-bit 1.49 rounds to 1"},
      // A narrow product that wraps to the wrong sign goes to the end of the range its factors point to.
      {8, 12, 11, STATUSOP_MUL, -20, 20, 20, "132 wraps to -124; same signs give max"},
      {8, -12, 11, STATUSOP_MUL, -20, 20, -20, "-132 wraps to 124; opposite signs give min"},
      {8, 12, -11, STATUSOP_MUL, -20, 20, -20, "the same with the operand negative"},
      {8, -12, -11, STATUSOP_MUL, -20, 20, 20, "two negatives: 132 wraps to -124, max"},
      {8, 0, -11, STATUSOP_MUL, -20, 20, 0, "zero times a negative stays 0"},
      {8, -4, 5, STATUSOP_MUL, -128, 127, -20, "a product that fits keeps its sign"},
      {8, 12, 267, STATUSOP_MUL, -20, 20, 20, "the operand is cut first (267 is 11)"},
      {16, 200, 200, STATUSOP_MUL, -30000, 30000, 30000, "40000 wraps to -25536; same signs give max"},
      {16, -200, 200, STATUSOP_MUL, -30000, 30000, -30000, "-40000 wraps to 25536; opposite signs give min"},
      {16, -300, -300, STATUSOP_MUL, 0, 1000, 1000, "90000 wraps to 24464, positive: only clamped"},
      {16, 256, 256, STATUSOP_MUL, -5, 5, 0, "65536 wraps to 0"},
  };
  // The message gives the width and the case's reason.
  for (const OpCase& k : cases) EXPECT_EQ(Apply(k), k.nExpect) << k.nWidth << "-bit: " << k.szWhy;
}

TEST(StatusArith, NarrowPercentsClampsAndComparisons) {
  // PercentOf8 rounds away from zero: 1 x 50 / 100 is 0.5, which gives 1, and -0.5 gives -1.
  EXPECT_EQ(PercentOf8(1, 50), 1);
  EXPECT_EQ(PercentOf8(-1, 50), -1);
  EXPECT_EQ(PercentOf8(3, 50), -1);  // 150 wraps to -106 in 8 bits
  // 300 x 50 = 15000 fits in 16 bits, and 15000 / 100 gives 150.
  EXPECT_EQ(PercentOf16(300, 50), 150);
  EXPECT_EQ(PercentOf16(1000, 100), -311);  // 100000 wraps to -31072 in 16 bits
  // ClampInt8 returns the value moved into 0..7.
  EXPECT_EQ(ClampInt8(9, 0, 7), 7);
  EXPECT_EQ(ClampInt8(-9, 0, 7), 0);
  // ClampInt writes the clamped value back into n as well as returning it.
  int n = 12;
  EXPECT_EQ(ClampInt(n, 0, 10), 10);
  EXPECT_EQ(n, 10);
  n = -3;
  EXPECT_EQ(ClampInt(n, 0, 10), 0);
  EXPECT_TRUE(CompareValue8(5, 261, 0));     // 261 is 5 in 8 bits
  EXPECT_TRUE(CompareValue16(-1, 65535, 0));  // 65535 is -1 in 16 bits
  // The same bits as the case before, but operator 3 does not hold for the equal values.
  EXPECT_FALSE(CompareValue16(1, 65535, 3));
}
