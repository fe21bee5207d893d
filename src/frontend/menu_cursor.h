// The cursor of every menu: a stack of cursor states, so that a sub-menu keeps the cursor of the
// menu below it. One instance, g_MenuCursor, shared by all menus.
#pragma once
#include <cstdint>
#include <vector>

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

  CURSORSTATE* m_pCur = nullptr;    // the top of the stack
  CURSORSTATE* m_pBelow = nullptr;  // the state below the top; none while the stack holds one
  std::vector<CURSORSTATE> m_vecStack;
};

extern cMenuCursor g_MenuCursor;
