// The pairs of two lists whose boxes meet, in list order: every object of the first list against
// every object of the second. VisitMeetingPairs reads the boxes of the second list once into plain
// arrays and scans them in a tight loop; VisitMeetingPairsReference walks the lists pair by pair
// and is what the fast walk is held to.
//
// The visitor is called as fnVisit(a, b) for each pair that meets and answers:
//   ePAIR::QUIET    nothing changed (no box, no list);
//   ePAIR::CHANGED  boxes or lists may have changed: the walk reads them again and goes on after b;
//   ePAIR::STOP     the walk ends at once.
#pragma once
#include <cstddef>
#include <cstring>
#include <list>
#include <vector>

#include "stage/obj_records.h"

enum class ePAIR { QUIET, CHANGED, STOP };

template <class T, class BOX, class FN>
bool VisitMeetingPairsReference(std::list<T*>& lstA, std::list<T*>& lstB, BOX box, FN fnVisit) {
  for (T* pA : lstA)
    for (T* pB : lstB)
      if (Intersects(box(*pA), box(*pB)) && fnVisit(*pA, *pB) == ePAIR::STOP) return false;
  return true;
}

// The boxes of a list as four arrays of edges beside the objects, in list order.
template <class T>
struct cContactBoxes {
  std::vector<double> vecLeft, vecTop, vecRight, vecBottom;
  std::vector<T*> vecObj;

  template <class BOX>
  void Gather(const std::list<T*>& lst, BOX box) {
    vecLeft.clear();
    vecTop.clear();
    vecRight.clear();
    vecBottom.clear();
    vecObj.clear();
    for (T* p : lst) {
      const DRECT& rc = box(*p);
      vecLeft.push_back(rc.dLeft);
      vecTop.push_back(rc.dTop);
      vecRight.push_back(rc.dRight);
      vecBottom.push_back(rc.dBottom);
      vecObj.push_back(p);
    }
  }

  // The first index from k on whose box meets rc (edges included), or the count.
  size_t FirstMeeting(const DRECT& rc, size_t k) const {
    const size_t n = vecObj.size();
    const double* pL = vecLeft.data();
    const double* pT = vecTop.data();
    const double* pR = vecRight.data();
    const double* pB = vecBottom.data();
    // Two boxes at a time in vector lanes; a pair with a hit is searched one by one. The
    // comparisons are the ordered ones of the scalar test: an edge that is not a number never meets.
    using V2 = double __attribute__((vector_size(16)));
    const V2 l = {rc.dLeft, rc.dLeft}, t = {rc.dTop, rc.dTop};
    const V2 r = {rc.dRight, rc.dRight}, b = {rc.dBottom, rc.dBottom};
    for (; k + 2 <= n; k += 2) {
      V2 vL, vT, vR, vB;
      std::memcpy(&vL, pL + k, sizeof vL);
      std::memcpy(&vT, pT + k, sizeof vT);
      std::memcpy(&vR, pR + k, sizeof vR);
      std::memcpy(&vB, pB + k, sizeof vB);
      const auto m = (l <= vR) & (r >= vL) & (t <= vB) & (b >= vT);
      if ((m[0] | m[1]) != 0) break;
    }
    for (; k < n; ++k)
      if (rc.dLeft <= pR[k] && rc.dRight >= pL[k] && rc.dTop <= pB[k] && rc.dBottom >= pT[k]) return k;
    return n;
  }
};

// The fast walk; boxes holds the arrays between calls so that a walk allocates nothing once they
// have grown. False when the visitor stopped it.
template <class T, class BOX, class FN>
bool VisitMeetingPairs(std::list<T*>& lstA, std::list<T*>& lstB, BOX box, FN fnVisit, cContactBoxes<T>& boxes) {
  if (lstA.empty() || lstB.empty()) return true;
  boxes.Gather(lstB, box);
  for (T* pA : lstA) {
    DRECT rc = box(*pA);
    for (size_t k = boxes.FirstMeeting(rc, 0); k < boxes.vecObj.size(); k = boxes.FirstMeeting(rc, k + 1)) {
      T* pB = boxes.vecObj[k];
      const ePAIR e = fnVisit(*pA, *pB);
      if (e == ePAIR::STOP) return false;
      if (e == ePAIR::QUIET) continue;
      // Anything may have moved: read the boxes again and go on after b where it now stands.
      boxes.Gather(lstB, box);
      rc = box(*pA);
      size_t j = 0;
      while (j < boxes.vecObj.size() && boxes.vecObj[j] != pB) ++j;
      if (j == boxes.vecObj.size()) break;  // b has left the list: nothing follows it
      k = j;
    }
  }
  return true;
}
