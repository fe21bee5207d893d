/*
 * Unrolls loop commands one per round. Each round finds the first loop that is left, builds a new
 * list with its block copied n - 1 extra times, and moves the other commands across. Loops inside
 * a copied block are therefore unrolled by later rounds. Limits on size, total work and the number
 * of rounds stop a loop that keeps growing.
 */
#include "flow/expand_loops.h"

#include <algorithm>
#include <cstdint>

#include "base/report_log.h"
#include "data/cmd.h"
#include "data/cmd_kinds.h"

namespace {

constexpr int ITEM_CMD_LOOP = 24;
constexpr int64_t LOOP_EXPAND_WORK_MAX = int64_t{64} * LOOP_EXPAND_MAX;

bool IsLoop(const cEdCmd& cmd) {
  // Item commands and other commands number their kinds separately, so the loop kind is checked in
  // the matching numbering.
  return cmd.IsItemCmd() ? cmd.m_nKind == ITEM_CMD_LOOP : cmd.m_nKind == CMD_LOOP;
}

}  // namespace

void ExpandLoops(std::vector<cEdCmd>& vecCmd) {
  // Commands written by the rounds so far: a loop that repeats a copy of itself never shrinks the
  // list, so the work is bounded as well as the size.
  int64_t nWork = 0;
  for (size_t nRound = 1;; ++nRound) {
    const auto it = std::find_if(vecCmd.begin(), vecCmd.end(), IsLoop);
    if (it == vecCmd.end()) return;
    const size_t j = static_cast<size_t>(it - vecCmd.begin());
    const int64_t n = it->Param(0);
    const int64_t nAfter = static_cast<int64_t>(vecCmd.size() - j - 1);
    const int64_t m = std::clamp<int64_t>(it->Param(1), 0, nAfter);
    if (m == 0 || n <= 1) {
      vecCmd.erase(it);
      continue;
    }
    // Example: 10 commands and a loop at index 2 with n = 3 over m = 4 give 10 - 1 + 2 * 4 = 17.
    const int64_t nNewSize = static_cast<int64_t>(vecCmd.size()) - 1 + (n - 1) * m;
    nWork += nNewSize;
    if (nNewSize > static_cast<int64_t>(LOOP_EXPAND_MAX) || nWork > LOOP_EXPAND_WORK_MAX ||
        nRound > LOOP_EXPAND_MAX) {
      ReportPrintf("err ExpandLoops : %lld commands", static_cast<long long>(nNewSize));
      std::erase_if(vecCmd, IsLoop);
      return;
    }
    std::vector<cEdCmd> vecNew;
    vecNew.reserve(static_cast<size_t>(nNewSize));
    vecNew.insert(vecNew.end(), std::make_move_iterator(vecCmd.begin()), std::make_move_iterator(it));
    const auto first = it + 1;
    const auto last = first + static_cast<std::ptrdiff_t>(m);
    for (int64_t k = 1; k < n; ++k) vecNew.insert(vecNew.end(), first, last);
    vecNew.insert(vecNew.end(), std::make_move_iterator(first), std::make_move_iterator(vecCmd.end()));
    vecCmd = std::move(vecNew);
  }
}
