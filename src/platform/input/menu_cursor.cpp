/*
 * Keeps a stack of cursor states for nested menus and moves the top one over a wrapping grid or a
 * scrolling list. m_pCur and m_pBelow point into the vector, so every change of its size is
 * followed by PointAtTop to renew them. The moves change only the current state and write its
 * column, row and drawing position back into it.
 */
#include "platform/input/menu_cursor.h"

#include <algorithm>

cMenuCursor g_MenuCursor;

namespace {

constexpr WORD DIR_LEFT = 1;
constexpr WORD DIR_RIGHT = 2;
constexpr WORD DIR_UP = 4;
constexpr WORD DIR_DOWN = 8;

// Below 0 to the last cell, at the count or above to the first.
int Wrap(int n, int nCount) {
  // Only one step past either end is expected: with 3 cells, -1 becomes 2 and 3 becomes 0. A count
  // of 0 gives -1 or 0.
  if (n < 0) return nCount - 1;
  if (n >= nCount) return 0;
  return n;
}

}  // namespace

cMenuCursor::cMenuCursor() : m_vecStack(1) { PointAtTop(); }

void cMenuCursor::PointAtTop() {
  // At least one state is kept, so m_pCur always has a target.
  if (m_vecStack.empty()) m_vecStack.emplace_back();
  m_pCur = &m_vecStack.back();
  m_pBelow = m_vecStack.size() >= 2 ? &m_vecStack[m_vecStack.size() - 2] : nullptr;
}

void cMenuCursor::Reset() {
  m_vecStack.assign(1, CURSORSTATE{});
  PointAtTop();
}

void cMenuCursor::Push(int nMode) {
  // The state is copied out before push_back, which may reallocate the vector that m_pCur points
  // into.
  CURSORSTATE s = nMode == 1 ? *m_pCur : CURSORSTATE{};
  m_vecStack.push_back(s);
  PointAtTop();
}

void cMenuCursor::Pop(int nMode) {
  if (m_vecStack.size() < 2) return;
  // Copied before pop_back destroys it, so that nMode 2 can hand it down.
  CURSORSTATE closed = m_vecStack.back();
  m_vecStack.pop_back();
  PointAtTop();
  if (nMode == 0) *m_pCur = CURSORSTATE{};
  else if (nMode == 2) *m_pCur = closed;
}

void cMenuCursor::MoveGrid(const WORD* pwDir, int x0, int y0, int dx, int dy, int nCols, int nRows) {
  if (nCols < 0 || nRows < 0) return;
  WORD w = pwDir ? *pwDir : 0;
  CURSORSTATE& c = *m_pCur;
  // Each axis takes at most one step per call, left before right and up before down.
  if (w & DIR_LEFT) --c.nCol;
  else if (w & DIR_RIGHT) ++c.nCol;
  if (w & DIR_UP) --c.nRow;
  else if (w & DIR_DOWN) ++c.nRow;
  c.nRow = Wrap(c.nRow, nRows);
  c.nCol = Wrap(c.nCol, nCols);
  c.x = x0 + dx * c.nCol;
  c.y = y0 + dy * c.nRow;
}

void cMenuCursor::MoveList(const WORD* pwDir, int bVertical, int* pnTop, int nBase, int nStep, int nFixed,
                           int nVisible, int nCount, int bPage) {
  WORD w = pwDir ? *pwDir : 0;
  CURSORSTATE& c = *m_pCur;
  int& nIndex = bVertical ? c.nRow : c.nCol;
  int nTop = pnTop ? *pnTop : 0;
  int nMaxTop = nCount - nVisible;
  int nPage = nVisible - 1;  // one row stays in view
  if (w & DIR_UP) {
    if (nIndex - nTop < 1) --nTop;
    --nIndex;
  } else if (w & DIR_DOWN) {
    if (nIndex - nTop >= nVisible - 1) ++nTop;
    ++nIndex;
  }
  if (bPage) {
    if (w & DIR_RIGHT) {
      // With 20 entries and 5 visible, a page is 4 entries and the last top is 15. From top 12 and
      // index 13, right gives top 16 and index 17, and the clamp below brings the top back to 15.
      if (nTop == nMaxTop) {
        nIndex = nCount - 1;
      } else {
        nTop += nPage;
        nIndex += nPage;
      }
    } else if (w & DIR_LEFT) {
      if (nTop != 0) {
        nTop -= nPage;
        nIndex -= nPage;
      } else {
        nIndex = 0;
      }
    }
  }
  // An empty list leaves index 0, and a list shorter than the view keeps the top at 0.
  nIndex = std::max(std::min(nIndex, nCount - 1), 0);
  nTop = std::clamp(nTop, 0, std::max(nMaxTop, 0));
  if (pnTop) *pnTop = nTop;
  int nPos = nBase + nStep * (nIndex - nTop);
  if (bVertical) {
    c.y = nPos;
    c.x = nFixed;
  } else {
    c.x = nPos;
    c.y = nFixed;
  }
}
