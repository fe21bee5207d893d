/*
 * Checks cMenuCursor, which keeps a stack of cursor states in m_vecStack, with m_pCur on the top
 * and m_pBelow on the state under it (null when there is one). Push and Pop add or drop the top in
 * different modes. MoveGrid and MoveList change the top state's cell or list index from a
 * direction word and rewrite its x and y from it. ExpectPointersFollow is run after each change to
 * show both pointers still name the vector's elements, also after the vector reallocates. Grid
 * moves wrap at the edges; list moves stop at the ends and scroll a top index owned by the caller.
 */
#include "platform/input/menu_cursor.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Direction bits as in cInput's direction word.
constexpr WORD L = 1, R = 2, U = 4, D = 8;

// The tuple lets one EXPECT_EQ compare all four members and print them on failure; the brace form
// CURSORSTATE{a, b, c, d} used here fills nCol, nRow, x and y in that order.
std::tuple<int, int, int, int> Fields(const CURSORSTATE& s) { return {s.nCol, s.nRow, s.x, s.y}; }

// The pointers name the top and the state below it, wherever the vector keeps them.
void ExpectPointersFollow(const cMenuCursor& c) {
  // An ASSERT failure returns from this helper, so back() is never reached on an empty stack.
  ASSERT_FALSE(c.m_vecStack.empty());
  EXPECT_EQ(c.m_pCur, &c.m_vecStack.back());
  if (c.m_vecStack.size() >= 2)
    EXPECT_EQ(c.m_pBelow, &c.m_vecStack[c.m_vecStack.size() - 2]);
  else
    EXPECT_EQ(c.m_pBelow, nullptr);
}

}  // namespace

TEST(MenuCursor, ResetLeavesOneClearedState) {
  cMenuCursor c;
  c.Push(0);
  c.Push(0);
  *c.m_pCur = CURSORSTATE{1, 2, 3, 4};
  c.Reset();
  ASSERT_EQ(c.m_vecStack.size(), 1u);
  EXPECT_EQ(Fields(*c.m_pCur), std::make_tuple(0, 0, 0, 0));
  ExpectPointersFollow(c);
}

// As traced by the cases: push 0 starts the new top cleared and push 1 copies the current state;
// pop 1 drops the top and keeps the state below, pop 0 also clears it, and pop 2 copies the popped
// state into it.
TEST(MenuCursor, PushAndPopModes) {
  const CURSORSTATE menu{1, 2, 30, 40}, sub{5, 6, 70, 80};
  struct Case {
    const char* name;
    int nPushMode;
    bool bMoveSub;
    int nPopMode;
    CURSORSTATE top;   // the current state after the pop
    size_t nSize;
  } cases[] = {
      {"push 0 clears, pop 1 keeps the menu", 0, false, 1, menu, 1},
      {"push 1 copies, pop 1 keeps the menu", 1, true, 1, menu, 1},
      {"pop 0 clears the menu", 1, true, 0, CURSORSTATE{}, 1},
      {"pop 2 takes the sub-menu's state", 0, true, 2, sub, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    cMenuCursor c;
    *c.m_pCur = menu;
    c.Push(k.nPushMode);
    ASSERT_EQ(c.m_vecStack.size(), 2u);
    ExpectPointersFollow(c);
    EXPECT_EQ(Fields(*c.m_pCur), Fields(k.nPushMode == 1 ? menu : CURSORSTATE{}));
    EXPECT_EQ(Fields(*c.m_pBelow), Fields(menu));
    if (k.bMoveSub) *c.m_pCur = sub;
    c.Pop(k.nPopMode);
    EXPECT_EQ(c.m_vecStack.size(), k.nSize);
    EXPECT_EQ(Fields(*c.m_pCur), Fields(k.top));
    ExpectPointersFollow(c);
  }
  // With one state a pop changes nothing, whatever its mode.
  for (int nMode : {0, 1, 2}) {
    cMenuCursor c;
    *c.m_pCur = menu;
    c.Pop(nMode);
    EXPECT_EQ(c.m_vecStack.size(), 1u);
    EXPECT_EQ(Fields(*c.m_pCur), Fields(menu));
    ExpectPointersFollow(c);
  }
}

TEST(MenuCursor, StackStaysValidAcrossManyPushes) {
  cMenuCursor c;
  // Asking for capacity equal to size makes the following pushes likely to reallocate, so the
  // pointers must be re-aimed at the new storage.
  c.m_vecStack.shrink_to_fit();
  for (int i = 1; i <= 10; ++i) {
    c.Push(1);
    c.m_pCur->nRow = i;  // writes through the pointer land in the vector's current storage
    ExpectPointersFollow(c);
    // Each push 1 copies the top, so the state below still holds the previous row number.
    EXPECT_EQ(c.m_pBelow->nRow, i - 1);
  }
  for (int i = 10; i >= 1; --i) {
    EXPECT_EQ(c.m_vecStack.back().nRow, i);
    c.Pop(1);
    ExpectPointersFollow(c);
  }
  // After ten pops only the first state is left, and nothing ever wrote its row.
  EXPECT_EQ(c.m_pCur->nRow, 0);
}

TEST(MenuCursor, MoveGrid) {
  struct Case {
    const char* name;
    int nCol, nRow;
    WORD wDir;
    int nCols, nRows;
    int nColAfter, nRowAfter;
  } cases[] = {
      {"down wraps to the first row", 0, 6, D, 1, 7, 0, 0},
      {"up wraps to the last row", 0, 0, U, 1, 7, 0, 6},
      {"right wraps to the first column", 2, 1, R, 3, 2, 0, 1},
      {"left wraps to the last column", 0, 1, L, 3, 2, 2, 1},
      {"a diagonal moves both axes", 1, 0, L | D, 3, 2, 0, 1},
      {"left wins over right, up over down", 1, 1, L | R | U | D, 3, 3, 0, 0},
      {"one column: left stays", 0, 3, L, 1, 7, 0, 3},
      {"one column: right stays", 0, 3, R, 1, 7, 0, 3},
      {"no key keeps the cell", 1, 1, 0, 3, 3, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    cMenuCursor c;
    c.m_pCur->nCol = k.nCol;
    c.m_pCur->nRow = k.nRow;
    // The position follows x = 100 + 48 * column and y = 200 + 32 * row; for example, left from
    // column 0 of 3 wraps to column 2, giving x = 196.
    c.MoveGrid(&k.wDir, 100, 200, 48, 32, k.nCols, k.nRows);
    EXPECT_EQ(Fields(*c.m_pCur), std::make_tuple(k.nColAfter, k.nRowAfter, 100 + 48 * k.nColAfter, 200 + 32 * k.nRowAfter));
  }
  // Negative counts do nothing, not even the position.
  for (auto [nCols, nRows] : {std::pair{-1, 3}, std::pair{3, -1}}) {
    cMenuCursor c;
    *c.m_pCur = CURSORSTATE{1, 1, 7, 9};
    WORD w = D | R;
    c.MoveGrid(&w, 100, 200, 48, 32, nCols, nRows);
    EXPECT_EQ(Fields(*c.m_pCur), std::make_tuple(1, 1, 7, 9));
  }
}

// The index lives in nRow and the first visible row in nTop; y = 160 + 16 * (index - top) and x
// stays at 144. A page moves both by nVisible - 1: from index 4 and top 0 it goes to 13 and 9, and
// from 30 and 27 back to 21 and 18. On the last page the index stops at nCount - 1 (98) and the
// top stays at 89, since 89 + 10 reaches 99.
TEST(MenuCursor, MoveList) {
  struct Case {
    const char* name;
    int nIndex, nTop;
    WORD wDir;
    int nVisible, nCount, bPage;
    int nIndexAfter, nTopAfter;
  } cases[] = {
      {"down at the last visible row scrolls", 9, 0, D, 10, 99, 1, 10, 1},
      {"down inside the view", 3, 0, D, 10, 99, 1, 4, 0},
      {"a page forward from the top", 4, 0, R, 10, 99, 1, 13, 9},
      {"a page forward on the last page", 90, 89, R, 10, 99, 1, 98, 89},
      {"up at the first entry stays", 0, 0, U, 10, 99, 1, 0, 0},
      {"up at the top row scrolls back", 20, 20, U, 10, 99, 1, 19, 19},
      {"down at the last entry stays", 98, 89, D, 10, 99, 1, 98, 89},
      {"a page back at top 0 goes to the first entry", 6, 0, L, 10, 99, 1, 0, 0},
      {"a page back", 30, 27, L, 10, 99, 1, 21, 18},
      {"paging is off", 4, 0, R, 10, 99, 0, 4, 0},
      {"fewer entries than rows keep top 0", 4, 0, D, 10, 5, 1, 4, 0},
      {"fewer entries than rows, page forward", 1, 0, R, 10, 5, 1, 4, 0},
      {"an empty list", 0, 0, D, 0, 0, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    cMenuCursor c;
    c.m_pCur->nRow = k.nIndex;
    int nTop = k.nTop;
    c.MoveList(&k.wDir, 1, &nTop, 160, 16, 144, k.nVisible, k.nCount, k.bPage);
    EXPECT_EQ(c.m_pCur->nRow, k.nIndexAfter);
    EXPECT_EQ(nTop, k.nTopAfter);
    EXPECT_EQ(c.m_pCur->y, 160 + 16 * (k.nIndexAfter - k.nTopAfter));
    EXPECT_EQ(c.m_pCur->x, 144);
    EXPECT_EQ(c.m_pCur->nCol, 0);
  }
  // Horizontal: the column moves, x follows and y is the fixed coordinate.
  cMenuCursor c;
  // With the second argument 0, the same D key moves nCol instead of nRow, x becomes 40 + 24 *
  // column and y is fixed at 300, while nRow keeps its 5.
  c.m_pCur->nRow = 5;
  int nTop = 0;
  WORD w = D;
  c.MoveList(&w, 0, &nTop, 40, 24, 300, 4, 8, 0);
  EXPECT_EQ(Fields(*c.m_pCur), std::make_tuple(1, 5, 40 + 24, 300));
}
