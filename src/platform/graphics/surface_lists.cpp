/*
 * Defines the surface lists and their descriptor lists, and releases the menu layers through
 * DDReleaseSurfaceVec.
 */
#include "platform/graphics/surface_lists.h"

#include "platform/graphics/surfaces.h"

std::vector<DDSURFACEDATA> g_vCharaSpSD;
std::vector<DDSURFACEINFO> g_vCharaSpSDInfo;
std::vector<DDSURFACEDATA> g_vSwordSD;
std::vector<DDSURFACEINFO> g_vSwordSDInfo;
std::vector<DDSURFACEDATA> g_vEffectSD;
std::vector<DDSURFACEINFO> g_vEffectSDInfo;
std::vector<DDSURFACEDATA> g_vecMenuSD;
std::vector<DDSURFACEINFO> g_vecMenuSDInfo;
std::list<DDSURFACEDATA> g_lstPictureSurface;
std::list<DDSURFACEINFO> g_lstPictureSurfInfo;
std::list<DDSURFACEDATA> Off_Msg;
std::list<DDSURFACEINFO> g_lstMsgSurfInfo;

void ReleaseMenuLayers() {
  DDReleaseSurfaceVec(g_vecMenuSD);
  // Both lists are emptied together, so each surface still pairs with its descriptor by position.
  g_vecMenuSD.clear();
  g_vecMenuSDInfo.clear();
}
