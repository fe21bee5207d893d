// The boxes of the objects of one list that take part in contacts, read into a flat array in list
// order, with a coarse grid over them that finds the boxes meeting a given box. The contact passes
// read a faction's boxes once per sub-step, and again only after something may have moved.
//
// The grid hashes square cells into buckets; a cell is as wide as the widest box, a power of two
// from 32 to 1024 pixels, so that a box covers at most two cells each way. A box is filed in every
// cell its span covers, taken from its lower to its higher edge (so a box whose right edge lies
// left of its left edge, as one of width 0 does, is found too). A box wider than the widest cell
// goes to a short list that every search reads; a box with an edge that is not a number meets
// nothing and is not filed. A search over more cells than the boxes would fill reads every box.
// An entry may be marked when it is read (by a predicate of the caller's: the contact pass marks
// the characters whose touch may do something), and the grid counts its marked entries.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <list>
#include <vector>

#include "stage/obj_records.h"

// The mark of a grid whose caller marks nothing.
struct NO_MARK {
  template <class U>
  bool operator()(const U&) const { return false; }
};

template <class T>
class cContactGrid {
 public:
  static constexpr uint32_t NONE = UINT32_MAX;

  // Reads the objects of the list for which takesPart holds, with their boxes and marks, as of
  // generation nGen, and files them in the grid. pWatch (optional) is looked for in the list:
  // WatchedPos gives its position then.
  template <class TAKES, class BOX, class MARK = NO_MARK>
  void Gather(const std::list<T*>& lst, TAKES takesPart, BOX box, uint64_t nGen, const T* pWatch = nullptr,
              MARK mark = {}) {
    GatherRows(lst, takesPart, box, nGen, pWatch, mark);
    Build();
  }
  // Gather for this grid and for other from one walk of the list (the objects need not be read twice).
  template <class TAKES, class BOX, class TAKES2, class BOX2, class MARK2 = NO_MARK>
  void GatherWith(const std::list<T*>& lst, TAKES takesPart, BOX box, cContactGrid& other, TAKES2 otherTakes,
                  BOX2 otherBox, uint64_t nGen, MARK2 otherMark = {}) {
    for (cContactGrid* g : {this, &other}) {
      g->Clear();
      g->m_nGen = nGen;
      g->m_bGathered = true;
    }
    uint32_t nPos = 0;
    LOOKAHEAD ahead(lst);
    for (T* p : lst) {
      ahead.Step();
      if (takesPart(*p)) Push(p, nPos, box(*p), false);
      if (otherTakes(*p)) other.Push(p, nPos, otherBox(*p), otherMark(*p));
      ++nPos;
    }
    Build();
    other.Build();
  }
  // The same without the grid: the objects and their boxes in list order only (no search).
  template <class TAKES, class BOX, class MARK = NO_MARK>
  void GatherRows(const std::list<T*>& lst, TAKES takesPart, BOX box, uint64_t nGen, const T* pWatch = nullptr,
                  MARK mark = {}) {
    Clear();
    uint32_t nPos = 0;
    LOOKAHEAD ahead(lst);
    for (T* p : lst) {
      ahead.Step();
      if (p == pWatch) m_nWatchedPos = nPos;
      if (takesPart(*p)) Push(p, nPos, box(*p), mark(*p));
      ++nPos;
    }
    m_nGen = nGen;
    m_bGathered = true;
  }

  bool Current(uint64_t nGen) const { return m_bGathered && m_nGen == nGen; }
  size_t Size() const { return m_vecObj.size(); }
  T* Object(size_t k) const { return m_vecObj[k]; }
  const DRECT& Box(size_t k) const { return m_vecBox[k]; }
  // The position in the list of entry k, and of the watched object (NONE when it was not there).
  uint32_t Pos(size_t k) const { return m_vecPos[k]; }
  uint32_t WatchedPos() const { return m_nWatchedPos; }
  bool Marked(size_t k) const { return m_vecMarked[k] != 0; }
  size_t MarkedCount() const { return m_nMarked; }
  // The first entry after list position nPos, and the entry at it (Size() when it takes no part).
  size_t After(uint32_t nPos) const {
    return static_cast<size_t>(std::upper_bound(m_vecPos.begin(), m_vecPos.end(), nPos) - m_vecPos.begin());
  }
  size_t At(uint32_t nPos) const {
    auto it = std::lower_bound(m_vecPos.begin(), m_vecPos.end(), nPos);
    return it != m_vecPos.end() && *it == nPos ? static_cast<size_t>(it - m_vecPos.begin()) : Size();
  }

  // Entry k meets nothing from now on (its object has gone).
  void Forget(size_t k) {
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    m_vecBox[k] = DRECT{dNaN, dNaN, dNaN, dNaN};
  }

  // The entries from nFrom on whose boxes meet rc (edges included), in list order. The result is
  // kept until the next search.
  const std::vector<uint32_t>& Meeting(const DRECT& rc, size_t nFrom) {
    m_vecFound.clear();
    const size_t n = m_vecBox.size();
    SPAN s;
    if (nFrom >= n || !Span(rc, m_nShift, s)) return m_vecFound;
    if (s.Cells() > std::max<int64_t>(16, static_cast<int64_t>(n >> 3))) {
      for (size_t k = nFrom; k < n; ++k)
        if (Intersects(rc, m_vecBox[k])) m_vecFound.push_back(static_cast<uint32_t>(k));
      return m_vecFound;
    }
    // One cell holds each box once and in list order; over more cells a box may come again.
    const bool bOneCell = s.x0 == s.x1 && s.y0 == s.y1;
    if (!bOneCell && ++m_nStamp == 0) {
      std::fill(m_vecStamp.begin(), m_vecStamp.end(), 0u);
      m_nStamp = 1;
    }
    for (int32_t cy = s.y0; cy <= s.y1; ++cy) {
      for (int32_t cx = s.x0; cx <= s.x1; ++cx) {
        const uint32_t b = Bucket(cx, cy);
        uint32_t nLast = NONE;  // a box over two cells of one bucket is filed there twice, in a row
        for (uint32_t i = m_vecStart[b]; i < m_vecStart[b + 1]; ++i) {
          const uint32_t k = m_vecEntry[i];
          if (k < nFrom || k == nLast) continue;
          nLast = k;
          if (!bOneCell) {
            if (m_vecStamp[k] == m_nStamp) continue;
            m_vecStamp[k] = m_nStamp;
          }
          if (Intersects(rc, m_vecBox[k])) m_vecFound.push_back(k);
        }
      }
    }
    const size_t nFromCells = m_vecFound.size();
    for (uint32_t k : m_vecWide)
      if (k >= nFrom && Intersects(rc, m_vecBox[k])) m_vecFound.push_back(k);
    if (!bOneCell) std::sort(m_vecFound.begin(), m_vecFound.end());
    else if (nFromCells != 0 && nFromCells != m_vecFound.size())
      std::inplace_merge(m_vecFound.begin(), m_vecFound.begin() + static_cast<std::ptrdiff_t>(nFromCells),
                         m_vecFound.end());
    return m_vecFound;
  }

 private:
  static constexpr int SHIFT_MIN = 5, SHIFT_MAX = 10;

  void Clear() {
    m_vecObj.clear();
    m_vecPos.clear();
    // The boxes the filing was made from are kept to be compared with the next ones.
    m_bLastBoxesFiled = m_bBoxesFiled;
    m_bBoxesFiled = false;
    m_vecLastBox.swap(m_vecBox);
    m_vecBox.clear();
    m_vecMarked.clear();
    m_nMarked = 0;
    m_nWatchedPos = NONE;
  }
  // Asks the cache for the objects a few entries ahead of a walk over a list: the objects of one
  // faction lie apart in memory, and the walk reads little of each. Objects that do not say which
  // of their lines to ask for (shots) are walked without it.
  struct LOOKAHEAD {
    static constexpr int AHEAD = 4;
    typename std::list<T*>::const_iterator it, itEnd;
    explicit LOOKAHEAD(const std::list<T*>& lst) : it(lst.begin()), itEnd(lst.end()) {
      for (int i = 0; i < AHEAD; ++i) Step();
    }
    void Step() {
      if constexpr (requires(const T* p) { p->PrefetchContactLines(); }) {
        if (it == itEnd) return;
        (*it)->PrefetchContactLines();
        ++it;
      }
    }
  };
  void Push(T* p, uint32_t nPos, const DRECT& rc, bool bMarked) {
    m_vecObj.push_back(p);
    m_vecPos.push_back(nPos);
    m_vecBox.push_back(rc);
    m_vecMarked.push_back(bMarked ? 1 : 0);
    m_nMarked += bMarked ? 1 : 0;
  }
  static constexpr int32_t CELL_LIMIT = 1 << 24;

  // The cells a box covers, both edges of each axis taken in either order.
  struct SPAN {
    int32_t x0, y0, x1, y1;
    int64_t Cells() const { return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1); }
    bool operator==(const SPAN&) const = default;
  };
  static constexpr SPAN NO_CELLS{0, 0, -1, -1};  // the span of a box that meets nothing
  // The cell of a coordinate (rounded down), within +-CELL_LIMIT.
  static int32_t Cell(double v, int nShift) {
    const double dLimit = static_cast<double>(int64_t{CELL_LIMIT} << nShift);
    if (!(v > -dLimit)) return -CELL_LIMIT;
    if (!(v < dLimit)) return CELL_LIMIT;
    int64_t i = static_cast<int64_t>(v);
    if (static_cast<double>(i) > v) --i;
    return static_cast<int32_t>(i >> nShift);
  }
  static bool Span(const DRECT& rc, int nShift, SPAN& s) {
    if (std::isnan(rc.dLeft) || std::isnan(rc.dTop) || std::isnan(rc.dRight) || std::isnan(rc.dBottom)) return false;
    s.x0 = Cell(std::min(rc.dLeft, rc.dRight), nShift);
    s.x1 = Cell(std::max(rc.dLeft, rc.dRight), nShift);
    s.y0 = Cell(std::min(rc.dTop, rc.dBottom), nShift);
    s.y1 = Cell(std::max(rc.dTop, rc.dBottom), nShift);
    return true;
  }
  uint32_t Bucket(int32_t cx, int32_t cy) const {
    uint32_t h = static_cast<uint32_t>(cx) * 0x9E3779B1u ^ static_cast<uint32_t>(cy) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & m_nMask;
  }

  // The cell size, then every box filed in the buckets of its cells (a counting sort, entries in
  // list order). The filing depends on nothing but the cells each entry covers: when they are the
  // cells of the last build, entry for entry (nothing moved far enough to leave its cells), the
  // filing stands as it is.
  void Build() {
    const size_t n = m_vecBox.size();
    m_bBoxesFiled = true;
    // The very boxes of the last filing, bit for bit (one since forgotten has no edge that is a
    // number, and meets nothing filed where it was or not): the filing stands.
    if (m_bLastBoxesFiled && m_vecLastBox.size() == n &&
        (n == 0 || std::memcmp(m_vecLastBox.data(), m_vecBox.data(), n * sizeof(DRECT)) == 0))
      return;
    double dExtent = 0;
    for (const DRECT& rc : m_vecBox) {
      const double w = std::fabs(rc.dRight - rc.dLeft), h = std::fabs(rc.dBottom - rc.dTop);
      if (w <= (1 << SHIFT_MAX)) dExtent = std::max(dExtent, w);
      if (h <= (1 << SHIFT_MAX)) dExtent = std::max(dExtent, h);
    }
    int nShift = SHIFT_MIN;
    while (nShift < SHIFT_MAX && dExtent >= (1 << nShift)) ++nShift;
    bool bSame = m_bBuilt && n == m_vecSpan.size() && nShift == m_nShift;
    m_nShift = nShift;
    m_vecSpan.resize(n);
    for (size_t k = 0; k < n; ++k) {
      SPAN s;
      if (!Span(m_vecBox[k], m_nShift, s)) s = NO_CELLS;
      if (bSame && !(s == m_vecSpan[k])) bSame = false;
      m_vecSpan[k] = s;
    }
    if (bSame) return;
    m_bBuilt = true;
    size_t nBuckets = 16;
    while (nBuckets < 2 * n) nBuckets <<= 1;
    m_nMask = static_cast<uint32_t>(nBuckets - 1);
    m_vecStart.assign(nBuckets + 1, 0);
    m_vecWide.clear();
    m_vecStamp.assign(n, 0);
    m_nStamp = 0;
    for (size_t k = 0; k < n; ++k) {
      const SPAN& s = m_vecSpan[k];
      if (s.x1 < s.x0) continue;  // meets nothing: no cells
      if (s.Cells() > 4) {
        m_vecWide.push_back(static_cast<uint32_t>(k));
        continue;
      }
      ForCells(s, [&](uint32_t b) { ++m_vecStart[b + 1]; });
    }
    for (size_t b = 0; b < nBuckets; ++b) m_vecStart[b + 1] += m_vecStart[b];
    m_vecEntry.resize(m_vecStart[nBuckets]);
    m_vecFill.assign(m_vecStart.begin(), m_vecStart.end() - 1);
    for (size_t k = 0; k < n; ++k) {
      const SPAN& s = m_vecSpan[k];
      if (s.x1 < s.x0 || s.Cells() > 4) continue;
      ForCells(s, [&](uint32_t b) { m_vecEntry[m_vecFill[b]++] = static_cast<uint32_t>(k); });
    }
  }
  template <class FN>
  void ForCells(const SPAN& s, FN fn) const {
    for (int32_t cy = s.y0; cy <= s.y1; ++cy)
      for (int32_t cx = s.x0; cx <= s.x1; ++cx) fn(Bucket(cx, cy));
  }

  std::vector<T*> m_vecObj;
  std::vector<uint32_t> m_vecPos;
  std::vector<DRECT> m_vecBox;
  std::vector<DRECT> m_vecLastBox;  // the boxes of the last gathering
  bool m_bBoxesFiled = false, m_bLastBoxesFiled = false;  // the filing was made from them
  std::vector<uint8_t> m_vecMarked;
  size_t m_nMarked = 0;
  std::vector<SPAN> m_vecSpan;
  std::vector<uint32_t> m_vecStart, m_vecFill, m_vecEntry, m_vecWide;
  std::vector<uint32_t> m_vecStamp;
  std::vector<uint32_t> m_vecFound;
  int m_nShift = SHIFT_MIN;
  uint32_t m_nMask = 0;
  uint32_t m_nStamp = 0;
  uint32_t m_nWatchedPos = NONE;
  uint64_t m_nGen = 0;
  bool m_bGathered = false;
  bool m_bBuilt = false;  // the filing has been made once
};
