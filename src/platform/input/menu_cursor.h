// The cursor of every menu: a stack of cursor states, so that a sub-menu keeps the cursor of the
// menu below it. One instance, g_MenuCursor, shared by all menus.
#pragma once
#include <cstdint>
#include <vector>

#include "host/wintypes.h"

struct CURSORSTATE {
  int32_t nCol = 0;
  int32_t nRow = 0;
  int32_t x = 0;  // where the menu draws its cursor picture
  int32_t y = 0;
};

class cMenuCursor {
 public:
  // One cleared state, which is the current one; no state below it.
  cMenuCursor();
  cMenuCursor(const cMenuCursor&) = delete;
  cMenuCursor& operator=(const cMenuCursor&) = delete;

  // Back to one cleared state.
  void Reset();
  // A new current state for a sub-menu: a copy of the current one with nMode 1, else cleared.
  void Push(int nMode);
  // Closes a sub-menu: the state below becomes current and is cleared (nMode 0), kept (1) or
  // takes the closed sub-menu's state (2). Nothing happens while only one state is left.
  void Pop(int nMode);
  // Moves over nCols x nRows cells with wrap-around (direction bits: 1 left, 2 right, 4 up,
  // 8 down); the cursor lands at (x0 + dx * column, y0 + dy * row). Negative counts do nothing.
  void MoveGrid(const WORD* pwDir, int x0, int y0, int dx, int dy, int nCols, int nRows);
  // Moves over a list of nCount entries, nVisible shown from *pnTop, without wrap-around; with
  // bPage, right and left turn a page of nVisible - 1 entries. The moving coordinate is
  // nBase + nStep * (index - top), the other one nFixed.
  void MoveList(const WORD* pwDir, int bVertical, int* pnTop, int nBase, int nStep, int nFixed, int nVisible,
                int nCount, int bPage);

  CURSORSTATE* m_pCur = nullptr;    // the top of the stack
  CURSORSTATE* m_pBelow = nullptr;  // the state below the top; none while the stack holds one
  std::vector<CURSORSTATE> m_vecStack;

 private:
  // The pointers follow the vector after every change of its size.
  void PointAtTop();
};

extern cMenuCursor g_MenuCursor;
