// The pairs of two lists whose boxes meet, in list order: every object of the first list that
// takes part against every object of the second that takes part. VisitMeetingPairs finds the
// pairs through the grids of both lists; VisitMeetingPairsReference walks the lists pair by pair
// and is what the fast walk is held to.
//
// The visitor is called as fnVisit(a, b) for each pair that meets and answers:
//   ePAIR::QUIET    nothing changed: no box, no list, no object's taking part;
//   ePAIR::CHANGED  anything may have changed: the walk reads the lists again and goes on after b;
//   ePAIR::STOP     the walk ends at once.
// A visitor answers QUIET, doing nothing, for a pair with an object that takes no part.
//
// The fast walk may also be given a mark (a predicate on an object) and quietRow (a predicate on
// the world): while quietRow holds, a pair of two unmarked objects does nothing, so a row of an
// unmarked object against a grid without marked objects is not visited at all. (No visit happens
// in a row left out, so the world stays as quiet as it was at the row's start.)
#pragma once
#include <cstdint>
#include <list>

#include "stage/contact_grid.h"
#include "stage/obj_records.h"

enum class ePAIR { QUIET, CHANGED, STOP };

template <class T, class BOX, class FN>
bool VisitMeetingPairsReference(std::list<T*>& lstA, std::list<T*>& lstB, BOX box, FN fnVisit) {
  for (T* pA : lstA)
    for (T* pB : lstB)
      if (Intersects(box(*pA), box(*pB)) && fnVisit(*pA, *pB) == ePAIR::STOP) return false;
  return true;
}

// The world of a walk that is never known to be quiet.
struct NEVER_QUIET {
  bool operator()() const { return false; }
};

// The fast walk. Each grid is read again when it is not of generation nGen; a visit that answers
// CHANGED starts a new generation (every grid of the caller is then out of date) and reads both
// lists again. False when the visitor stopped it.
template <class T, class TAKES, class BOX, class FN, class MARK = NO_MARK, class QUIET = NEVER_QUIET>
bool VisitMeetingPairs(std::list<T*>& lstA, std::list<T*>& lstB, TAKES takesPart, BOX box, FN fnVisit,
                       cContactGrid<T>& gridA, cContactGrid<T>& gridB, uint64_t& nGen, MARK mark = {},
                       QUIET quietRow = {}) {
  if (!gridA.Current(nGen)) gridA.Gather(lstA, takesPart, box, nGen, nullptr, mark);
  if (!gridB.Current(nGen)) gridB.Gather(lstB, takesPart, box, nGen, nullptr, mark);
  if (gridB.Size() == 0) return true;
  for (size_t a = 0; a < gridA.Size();) {
    if (!gridA.Marked(a) && gridB.MarkedCount() == 0 && quietRow()) {
      ++a;
      continue;
    }
    T* pA = gridA.Object(a);
    uint32_t nPosA = gridA.Pos(a);
    bool bRead = false;  // the lists were read again in a's row
    // a's box as gathered: nothing has moved since (the object itself may lie far in memory).
    const std::vector<uint32_t>* pFound = &gridB.Meeting(gridA.Box(a), 0);
    for (size_t f = 0; f < pFound->size();) {
      T* pB = gridB.Object((*pFound)[f]);
      const ePAIR e = fnVisit(*pA, *pB);
      if (e == ePAIR::STOP) return false;
      if (e == ePAIR::QUIET) {
        ++f;
        continue;
      }
      // Anything may have moved or joined: read both lists again and go on after b where it now
      // stands, unless b has left its list or a takes no part any more.
      ++nGen;
      bRead = true;
      gridA.Gather(lstA, takesPart, box, nGen, pA, mark);
      gridB.Gather(lstB, takesPart, box, nGen, pB, mark);
      if (gridA.WatchedPos() != cContactGrid<T>::NONE) nPosA = gridA.WatchedPos();
      const uint32_t nPosB = gridB.WatchedPos();
      if (nPosB == cContactGrid<T>::NONE || gridA.At(nPosA) == gridA.Size()) break;
      pFound = &gridB.Meeting(box(*pA), gridB.After(nPosB));
      f = 0;
    }
    a = bRead ? gridA.After(nPosA) : a + 1;
  }
  return true;
}
