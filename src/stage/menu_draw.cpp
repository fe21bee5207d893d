/*
 * Measures and draws the menus' text boxes in the 16-pixel font. A box's width is its longest text
 * in characters, one 16-pixel column each, plus a cursor column where there is one. The GetX
 * helpers centre a box on x by subtracting half that width. Command windows count only enabled
 * entries, system-text boxes take a run of the system text table, and the save list uses a fixed
 * 320-pixel box with separator lines.
 */
#include "stage/menu_draw.h"

#include <algorithm>
#include <string>

#include "base/guarded.h"
#include "base/util.h"
#include "data/system_data.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/font.h"
#include "stage/save_time_text.h"

namespace {

constexpr int ROW = 16;
constexpr int SLOT_LIST_WIDTH = 320;
constexpr DWORD SEPARATOR_COLOUR = 240;

// The most characters among the enabled texts of a list.
int WidestEnabled(const std::vector<cCmd>& list) {
  int w = 0;
  for (const cCmd& c : list)
    if (c.m_bEnable) w = std::max(w, CountChars(c.m_strText.c_str()));
  return w;
}

// The most characters among system texts nStart .. nStart + n - 1.
int WidestSysText(int nStart, int n) {
  int w = 0;
  for (int i = 0; i < n; ++i) w = std::max(w, CountChars(VecAt(g_SystemData.m_vecText, nStart + i).c_str()));
  return w;
}

}  // namespace

void DrawCmdWindow(DDSURFACEDATA* dst, int x, int y, const std::vector<cCmd>& list) {
  int w = WidestEnabled(list);
  // When no enabled entry has a text, neither the window nor any row is drawn.
  if (w == 0) return;
  int n = cCmd::GetEnableCount(list);
  // The extra column is the cursor's space: a widest text of 5 characters gives (5 + 1) * 16 = 96
  // pixels.
  Font16.DrawWindow(dst, x, y, (w + 1) * ROW, n * ROW);
  for (int i = 0; i < n; ++i)
    Font16.Draw(dst, x + ROW, y + ROW * i, VecAt(list, cCmd::GetCmdNum(i, list)).m_strText.c_str(), 0);
}

int GetCmdWindowX(int x, const std::vector<cCmd>& list) {
  int w = WidestEnabled(list);
  // A widest text of 7 characters gives a 128-pixel window, so the left edge is x - 64.
  return w == 0 ? x : x - ((w + 1) * ROW) / 2;
}

int GetSysTextBoxX(int x, int nStart, int n, int bCursor) {
  return x - ((WidestSysText(nStart, n) + (bCursor ? 1 : 0)) * ROW) / 2;
}

void DrawSysTextBox(int x, int y, int nStart, int n, int bCursor) {
  if (n <= 0) return;
  int w = WidestSysText(nStart, n) + (bCursor ? 1 : 0);
  std::string strText;
  for (int i = 0; i < n; ++i) {
    // A leading space keeps the cursor column blank in each line.
    if (bCursor) strText += ' ';
    strText += VecAt(g_SystemData.m_vecText, nStart + i);
    strText += '\n';
  }
  // The texts are the project's own: drawn as they are, never read as a format.
  Font16.DrawWindowText(&g_BackBuffer, x, y, w * ROW, n * ROW, strText.c_str(), 0);
}

void DrawSaveSlots(DDSURFACEDATA* dst, int x, int y, const std::vector<cSaveSlot>& slots, int nStart, int nRows) {
  Font16.DrawWindow(dst, x, y, SLOT_LIST_WIDTH, nRows * ROW);
  for (int i = 0; i < nRows; ++i) {
    int yi = y + ROW * i;
    // The separator is drawn before the range check, so the first row past the list's end still
    // gets its line while later rows do not.
    if (i < nRows - 1) DDFillRect(dst, x, yi + ROW - 1, SLOT_LIST_WIDTH, 1, SEPARATOR_COLOUR);
    int nSlot = nStart + i;
    if (nSlot < 0 || static_cast<size_t>(nSlot) >= slots.size()) break;
    // Slot numbers are shown counting from 1.
    Font::Printf(&Font16, dst, x + ROW, yi, "%d", nSlot + 1);
    FormatSaveTime(&slots[static_cast<size_t>(nSlot)], dst, x + 64, yi);
  }
}
