/*
 * Formats the slot's save time with the string overload, then draws it in Font16 unless the text
 * is empty.
 */
#include "stage/save_time_text.h"

#include <string>

#include "platform/graphics/font.h"

void FormatSaveTime(const cSaveSlot* pSlot, DDSURFACEDATA* pDst, int x, int y) {
  std::string strText;
  FormatSaveTime(pSlot, strText);
  if (strText.empty()) return;
  Font16.Draw(pDst, x, y, strText.c_str(), 0);
}
