// The fast walk over meeting pairs against the pair-by-pair reference: the same pairs in the same
// order, with visitors that move boxes, add objects and stop the walk.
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
};

// A world of objects in two lists, made the same way from a seed, with a visitor that records the
// pairs and, at chosen visits, changes the world.
struct WORLD {
  std::deque<OBJ> dqObj;  // stable addresses
  std::list<OBJ*> lstA, lstB;
  std::vector<std::pair<int, int>> vecVisit;
  std::mt19937 rng;

  explicit WORLD(unsigned nSeed, int nA, int nB) : rng(nSeed) {
    for (int i = 0; i < nA + nB; ++i) (i < nA ? lstA : lstB).push_back(Add());
  }

  // Boxes on a small grid so that many meet, edges touching included; a few hold NaN.
  DRECT RandomBox() {
    std::uniform_int_distribution<int> pos(0, 12), size(0, 3), odd(0, 40);
    const double x = pos(rng) * 8.0, y = pos(rng) * 8.0;
    DRECT rc{x, y, x + 8.0 * size(rng), y + 8.0 * size(rng)};
    if (odd(rng) == 0) rc.dTop = std::numeric_limits<double>::quiet_NaN();
    return rc;
  }
  OBJ* Add() {
    dqObj.push_back(OBJ{static_cast<int>(dqObj.size()), RandomBox()});
    return &dqObj.back();
  }

  // 0 quiet, 1 moves boxes, 2 adds to the second list, 3 stops: decided by the visit's number.
  ePAIR Visit(OBJ& a, OBJ& b, int nMode) {
    vecVisit.emplace_back(a.nId, b.nId);
    const size_t n = vecVisit.size();
    if (nMode == 0 || n % 3 != 0) return ePAIR::QUIET;
    if (nMode == 3 && n == 30) return ePAIR::STOP;
    if (nMode == 2) {
      lstB.push_back(Add());
      return ePAIR::CHANGED;
    }
    // Moves a, b and one other object of each list.
    a.rc = RandomBox();
    b.rc = RandomBox();
    std::uniform_int_distribution<size_t> pick(0, dqObj.size() - 1);
    dqObj[pick(rng)].rc = RandomBox();
    return ePAIR::CHANGED;
  }
};

TEST(ContactPairs, FastWalkVisitsAsTheReference) {
  auto box = [](const OBJ& o) -> const DRECT& { return o.rc; };
  cContactBoxes<OBJ> boxes;  // one across every case, as the scene keeps it
  for (int nMode = 0; nMode < 4; ++nMode) {
    for (unsigned nSeed = 1; nSeed <= 40; ++nSeed) {
      const int nA = static_cast<int>(nSeed % 7), nB = static_cast<int>((nSeed * 5) % 23);
      WORLD ref(nSeed, nA, nB), fast(nSeed, nA, nB);
      const bool bRefDone = VisitMeetingPairsReference(ref.lstA, ref.lstB, box,
                                                        [&](OBJ& a, OBJ& b) { return ref.Visit(a, b, nMode); });
      const bool bFastDone = VisitMeetingPairs(
          fast.lstA, fast.lstB, box, [&](OBJ& a, OBJ& b) { return fast.Visit(a, b, nMode); }, boxes);
      SCOPED_TRACE(testing::Message() << "mode " << nMode << " seed " << nSeed);
      EXPECT_EQ(bFastDone, bRefDone);
      EXPECT_EQ(fast.vecVisit, ref.vecVisit);
    }
  }
}

TEST(ContactPairs, EdgesMeetAndNaNNever) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct CASE {
    DRECT b;
    bool bMeets;
  };
  const CASE aCase[] = {
      {{31, 0, 40, 31}, true},   // left edge on a's right edge
      {{32, 0, 40, 31}, false},  // one past it
      {{-9, 31, 0, 40}, true},   // corner to corner
      {{0, 0, 31, nan}, false},
      {{nan, 0, 31, 31}, false},
  };
  auto box = [](const OBJ& o) -> const DRECT& { return o.rc; };
  cContactBoxes<OBJ> boxes;
  for (const CASE& c : aCase) {
    // The meeting box stands at each place of a list long enough for whole blocks.
    for (int nAt = 0; nAt < 20; ++nAt) {
      std::deque<OBJ> dq;
      std::list<OBJ*> lstA, lstB;
      lstA.push_back(&dq.emplace_back(OBJ{0, DRECT{0, 0, 31, 31}}));
      for (int i = 0; i < 20; ++i)
        lstB.push_back(&dq.emplace_back(OBJ{i + 1, i == nAt ? c.b : DRECT{100, 100, 120, 120}}));
      int nVisits = 0;
      VisitMeetingPairs(lstA, lstB, box, [&](OBJ&, OBJ& b) {
        EXPECT_EQ(b.nId, nAt + 1);
        ++nVisits;
        return ePAIR::QUIET;
      }, boxes);
      EXPECT_EQ(nVisits, c.bMeets ? 1 : 0) << "at " << nAt;
    }
  }
}

}  // namespace
