// The wide keying kernels of the software Direct3D device against the plain keyed row: every
// kernel the processor runs lands exactly the pixels the plain loop gives, as far as it says it
// landed, and touches nothing after that (nor beyond the row).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/d3d9/key_rows.h"
#include "host/d3d9/quad_rows.h"

#if defined(__x86_64__)
namespace {

using KEYFN = int (*)(uint8_t*, const uint32_t*, int, uint32_t, bool, uint32_t);

struct KERNEL {
  const char* szName;
  KEYFN fn;
  int nGroup;  // texels tested at once
  bool bTail;  // whether the last group may be shorter
  bool (*pfnHave)();
};

const KERNEL KERNELS[] = {
    {"eight", &d3dkey::KeyRowWhileKeyed8, 8, false, &d3dkey::HaveAvx2},
    {"sixteen", &d3dkey::KeyRowWhileKeyed16, 16, true, &d3dkey::HaveAvx512},
};

TEST(KeyRows, WideKernelsMatchThePlainKeyedRow) {
  constexpr int GUARD = 20;  // pixels after the row that must stay as they are
  constexpr int SIZES[] = {0, 1, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47};
  constexpr int NONE = -1;
  constexpr int MIDS[] = {NONE, 0, 5, 7, 8, 15, 16, 17, 31, 32, 46};  // where a texel of alpha 128 lies
  constexpr uint32_t CLEAR = 0x5A3C1E0Fu;
  std::mt19937 rng(41);
  int nRun = 0;
  for (const KERNEL& kernel : KERNELS) {
    if (!kernel.pfnHave()) continue;
    ++nRun;
    for (const int n : SIZES)
      for (const int nMid : MIDS)
        for (const uint32_t nKeep : {0x00FFFFFFu, 0xFFFFFFFFu})
          for (const bool bOverClear : {false, true}) {
            if (nMid >= n) continue;
            std::vector<uint32_t> vecTex(static_cast<size_t>(n));
            for (uint32_t& t : vecTex) t = (rng() & 0x00FFFFFFu) | (rng() & 1 ? 0xFF000000u : 0u);
            if (nMid != NONE)
              vecTex[static_cast<size_t>(nMid)] = (vecTex[static_cast<size_t>(nMid)] & 0xFFFFFFu) | 0x80000000u;
            std::vector<uint32_t> vecBefore(static_cast<size_t>(n + GUARD));
            for (uint32_t& p : vecBefore) p = rng();
            // The plain loop's row: a target keeping alpha keeps all the bits, one without keeps 24.
            std::vector<uint32_t> vecPlain = vecBefore;
            auto* pPlain = reinterpret_cast<uint8_t*>(vecPlain.data());
            if (bOverClear) d3drow::FillRow<pix::Fmt::A8R8G8B8>(pPlain, CLEAR, n);
            if (nKeep == 0xFFFFFFFFu)
              d3drow::KeyRow<pix::Fmt::A8R8G8B8>(pPlain, vecTex.data(), n);
            else
              d3drow::KeyRow<pix::Fmt::X8R8G8B8>(pPlain, vecTex.data(), n);
            // The kernel's.
            std::vector<uint32_t> vecFast = vecBefore;
            const int k =
                kernel.fn(reinterpret_cast<uint8_t*>(vecFast.data()), vecTex.data(), n, nKeep, bOverClear, CLEAR);
            const int nStop = nMid == NONE ? n : nMid;
            const int nWant = nMid == NONE && kernel.bTail ? n : nStop / kernel.nGroup * kernel.nGroup;
            const std::string strCase = std::string(kernel.szName) + " n " + std::to_string(n) + " mid " +
                                        std::to_string(nMid) + (bOverClear ? " under a clear" : "") +
                                        (nKeep == 0xFFFFFFFFu ? " keeping alpha" : "");
            ASSERT_EQ(k, nWant) << strCase;
            for (int i = 0; i < n + GUARD; ++i) {
              const uint32_t nExpected = i < k ? vecPlain[static_cast<size_t>(i)] : vecBefore[static_cast<size_t>(i)];
              ASSERT_EQ(vecFast[static_cast<size_t>(i)], nExpected) << strCase << ", pixel " << i;
            }
          }
  }
  if (nRun == 0) GTEST_SKIP() << "no wide kernel on this processor";
}

}  // namespace
#endif
