/*
 * Loads and releases the menu scenes' system pictures and builds and shows their pre-drawn layer.
 * A failed load or build posts WM_CLOSE to the main window. The layer is always element 0 of
 * g_vecMenuSD.
 */
#include "frontend/menu_layer.h"

#include "base/globals.h"
#include "host/msg/messages.h"
#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/surface_lists.h"
#include "platform/graphics/surface_table.h"
#include "platform/graphics/surfaces.h"
#include "stage/palette_anim.h"

bool LoadMenuPictures(std::initializer_list<int> lstIndex) {
  for (int i : lstIndex) {
    // Loading goes one picture at a time, so the first failure stops the rest.
    if (!DDLoadSurfaceTable(g_SystemSD, &i, 1)) {
      PostMessage(g_hWnd, WM_CLOSE, 0, 0);
      return false;
    }
  }
  return true;
}

void ReleaseMenuPictures(std::initializer_list<int> lstIndex) {
  if (!g_lpDTCon && !g_lpDDrawCon) return;  // the device and its surfaces are gone already
  for (int i : lstIndex) DDReleaseSurface(&g_SystemSD[i]);
}

void BuildMenuLayer(int w, int h, const std::function<void(DDSURFACEDATA*)>& fnDraw) {
  // Old layers are released first, so the new one becomes element 0.
  ReleaseMenuLayers();
  if (!DDAppendSurfaceVec(g_vecMenuSD, g_vecMenuSDInfo, w, h, 0, 0, 0, 0)) {
    PostMessage(g_hWnd, WM_CLOSE, 0, 0);
    return;
  }
  fnDraw(&g_vecMenuSD[0]);
}

void ShowMenuLayer(const std::function<void(DDSURFACEDATA*)>& fnDraw) {
  if (!g_vecMenuSD.empty()) {
    DDSURFACEDATA& layer = g_vecMenuSD[0];
    // A lost layer is redrawn by the same draw function before it is blitted.
    if (layer.bLost) {
      fnDraw(&layer);
      layer.bLost = 0;
    }
    DDBlt(&g_BackBuffer, 0, 0, layer.nWidth, layer.nHeight, &layer, 0, 0, 0);
  }
  AnimatePalette();
}
