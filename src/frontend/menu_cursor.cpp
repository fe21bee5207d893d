/*
 * Defines the shared menu cursor with one zeroed state on the stack.
 */
#include "frontend/menu_cursor.h"

cMenuCursor g_MenuCursor;

cMenuCursor::cMenuCursor() : m_vecStack(1) {
  m_pCur = &m_vecStack.front();
  m_pBelow = nullptr;
}
