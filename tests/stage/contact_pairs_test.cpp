// The grid's search against reading every box, and the fast walk over meeting pairs against the
// pair-by-pair reference: the same pairs in the same order, with visitors that move boxes, add
// objects, change who takes part and stop the walk.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <utility>

#include "stage/contact_pairs.h"

namespace {

struct OBJ {
  int nId = 0;
  DRECT rc;
  bool bPart = true;
  bool bPlain = false;  // a pair of two plain objects does nothing while the world is quiet
};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Boxes on a small grid so that many meet, edges touching included; now and then one of width or
// height 0 (its far edge before its near one), a long one, one reaching to infinity, one with NaN.
DRECT RandomBox(std::mt19937& rng) {
  std::uniform_int_distribution<int> pos(-2, 24), size(0, 3), odd(0, 40);
  const double x = pos(rng) * 8.0, y = pos(rng) * 8.0;
  DRECT rc{x, y, x + 8.0 * size(rng), y + 8.0 * size(rng)};
  switch (odd(rng)) {
    case 0: rc.dTop = NaN; break;
    case 1: rc.dRight = rc.dLeft - 1; break;
    case 2: rc.dBottom = rc.dTop - 1; break;
    case 3: rc.dRight = rc.dLeft + 700; break;
    case 4: rc.dLeft = -Inf; break;
    case 5: rc = DRECT{x, y, x + 1e300, y + 1e300}; break;
    default: break;
  }
  return rc;
}

auto Box = [](const OBJ& o) -> const DRECT& { return o.rc; };
auto Part = [](const OBJ& o) { return o.bPart; };

// Moves some boxes of the list: most by a pixel or two (staying in their cells or crossing into the
// next), a few to a new random box; now and then one stops or starts taking part.
void Nudge(std::list<OBJ*>& lst, std::mt19937& rng) {
  std::uniform_int_distribution<int> pick(0, 9), step(-2, 2);
  for (OBJ* p : lst) {
    switch (pick(rng)) {
      case 0: p->rc = RandomBox(rng); break;
      case 1: p->bPart = !p->bPart; break;
      case 2: case 3: case 4: {
        const double dx = step(rng), dy = step(rng);
        p->rc = DRECT{p->rc.dLeft + dx, p->rc.dTop + dy, p->rc.dRight + dx, p->rc.dBottom + dy};
        break;
      }
      default: break;
    }
  }
}

// Each case reads a new list into the grid, then reads it again three times: as its boxes move a
// little, as they stand, and as they move again (a grid that keeps its filing while nothing left
// its cells must still find the boxes where they are now).
TEST(ContactPairs, GridFindsWhatReadingEveryBoxFinds) {
  std::mt19937 rng(7);
  cContactGrid<OBJ> grid;  // one across every case, as the scene keeps its grids
  std::deque<OBJ> dq;
  std::list<OBJ*> lst;
  for (int nRead = 0; nRead < 1200; ++nRead) {
    const int nCase = nRead / 4;
    if (nRead % 4 == 0) {
      dq.clear();
      lst.clear();
      const int n = nCase % 60;
      for (int i = 0; i < n; ++i) lst.push_back(&dq.emplace_back(OBJ{i, RandomBox(rng), i % 7 != 3}));
    } else if (nRead % 4 != 2) {  // the second reading finds every box where it was
      Nudge(lst, rng);
    }
    grid.Gather(lst, Part, Box, static_cast<uint64_t>(nRead));
    std::vector<const OBJ*> vecPart;
    for (const OBJ* p : lst)
      if (p->bPart) vecPart.push_back(p);
    ASSERT_EQ(grid.Size(), vecPart.size());
    for (int q = 0; q < 20; ++q) {
      const DRECT rc = RandomBox(rng);
      const size_t nFrom = static_cast<size_t>(q) % (vecPart.size() + 1);
      std::vector<uint32_t> vecWant;
      for (size_t k = nFrom; k < vecPart.size(); ++k)
        if (Intersects(rc, vecPart[k]->rc)) vecWant.push_back(static_cast<uint32_t>(k));
      SCOPED_TRACE(testing::Message() << "case " << nCase << " read " << nRead % 4 << " search " << q);
      EXPECT_EQ(grid.Meeting(rc, nFrom), vecWant);
    }
  }
}

TEST(ContactPairs, EdgesMeetAndNaNNever) {
  struct CASE {
    DRECT b;
    bool bMeets;
  };
  const CASE aCase[] = {
      {{31, 0, 40, 31}, true},    // left edge on a's right edge
      {{32, 0, 40, 31}, false},   // one past it
      {{-9, 31, 0, 40}, true},    // corner to corner
      {{20, 10, 19, 12}, true},   // width 0 inside a
      {{-500, -500, 500, 500}, true},
      {{0, 0, 31, NaN}, false},
      {{NaN, 0, 31, 31}, false},
  };
  cContactGrid<OBJ> grid;
  for (const CASE& c : aCase) {
    // The meeting box stands at each place of a list.
    for (int nAt = 0; nAt < 20; ++nAt) {
      std::deque<OBJ> dq;
      std::list<OBJ*> lst;
      for (int i = 0; i < 20; ++i) lst.push_back(&dq.emplace_back(OBJ{i, i == nAt ? c.b : DRECT{100, 100, 120, 120}}));
      grid.Gather(lst, Part, Box, 1);
      const std::vector<uint32_t> vecWant = c.bMeets ? std::vector<uint32_t>{static_cast<uint32_t>(nAt)}
                                                     : std::vector<uint32_t>{};
      EXPECT_EQ(grid.Meeting(DRECT{0, 0, 31, 31}, 0), vecWant) << "at " << nAt;
    }
  }
}

// A world of objects in two lists, made the same way from a seed, with a visitor that records the
// pairs and, at chosen visits, changes the world.
struct WORLD {
  std::deque<OBJ> dqObj;  // stable addresses
  std::list<OBJ*> lstA, lstB;
  std::vector<std::pair<int, int>> vecVisit;
  std::mt19937 rng;
  int nPlainIn = 0;  // one object in nPlainIn is not plain (0: none is plain)
  bool bQuiet = true;

  // nPlain < 0: the second list all plain, one in -nPlain of the first not.
  explicit WORLD(unsigned nSeed, int nA, int nB, int nPlain = 0) : rng(nSeed), nPlainIn(nPlain < 0 ? -nPlain : nPlain) {
    for (int i = 0; i < nA + nB; ++i) (i < nA ? lstA : lstB).push_back(Add());
    if (nPlain < 0)
      for (OBJ* p : lstB) p->bPlain = true;
  }
  OBJ* Add() {
    std::uniform_int_distribution<int> part(0, 5);
    const int nId = static_cast<int>(dqObj.size());
    dqObj.push_back(OBJ{nId, RandomBox(rng), part(rng) != 0, nPlainIn != 0 && nId % nPlainIn != 0});
    return &dqObj.back();
  }
  OBJ& Pick() {
    std::uniform_int_distribution<size_t> pick(0, dqObj.size() - 1);
    return dqObj[pick(rng)];
  }

  // 0 quiet, 1 moves boxes, 2 adds to both lists, 3 stops, 4 changes who takes part, 5 makes the
  // world quiet or not (answering QUIET): every third visit of a pair that takes part. A pair with
  // one that takes no part, or of two plain ones in a quiet world, is quiet and not recorded.
  ePAIR Visit(OBJ& a, OBJ& b, int nMode) {
    if (!a.bPart || !b.bPart || (a.bPlain && b.bPlain && bQuiet)) return ePAIR::QUIET;
    vecVisit.emplace_back(a.nId, b.nId);
    const size_t n = vecVisit.size();
    if (nMode == 0 || n % 3 != 0) return ePAIR::QUIET;
    if (nMode == 3 && n == 30) return ePAIR::STOP;
    if (nMode == 5) {
      bQuiet = !bQuiet;
      return ePAIR::QUIET;
    }
    switch (nMode) {
      case 2:
        lstA.push_back(Add());
        lstB.push_back(Add());
        break;
      case 4:
        Pick().bPart = !Pick().bPart;
        (n % 2 ? a : b).bPart = false;
        break;
      default:
        a.rc = RandomBox(rng);
        b.rc = RandomBox(rng);
        Pick().rc = RandomBox(rng);
        break;
    }
    return ePAIR::CHANGED;
  }
};

// Every mode with no plain objects, then with most objects plain (the fast walk leaving out the
// rows that cannot do anything) and with the second list all plain.
TEST(ContactPairs, FastWalkVisitsAsTheReference) {
  cContactGrid<OBJ> gridA, gridB;
  uint64_t nGen = 0;
  auto mark = [](const OBJ& o) { return !o.bPlain; };
  for (int nPlain : {0, 4, -3}) {
    for (int nMode = 0; nMode < 6; ++nMode) {
      for (unsigned nSeed = 1; nSeed <= 60; ++nSeed) {
        const int nA = static_cast<int>(nSeed % (nPlain == 0 ? 9 : 31)), nB = static_cast<int>((nSeed * 5) % 31);
        WORLD ref(nSeed, nA, nB, nPlain), fast(nSeed, nA, nB, nPlain);
        const bool bRefDone = VisitMeetingPairsReference(ref.lstA, ref.lstB, Box,
                                                          [&](OBJ& a, OBJ& b) { return ref.Visit(a, b, nMode); });
        ++nGen;
        const bool bFastDone = VisitMeetingPairs(
            fast.lstA, fast.lstB, Part, Box, [&](OBJ& a, OBJ& b) { return fast.Visit(a, b, nMode); }, gridA, gridB,
            nGen, mark, [&] { return fast.bQuiet; });
        SCOPED_TRACE(testing::Message() << "plain " << nPlain << " mode " << nMode << " seed " << nSeed);
        EXPECT_EQ(bFastDone, bRefDone);
        EXPECT_EQ(fast.vecVisit, ref.vecVisit);
      }
    }
  }
}

}  // namespace
