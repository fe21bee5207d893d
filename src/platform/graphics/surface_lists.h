// The surface lists that the stage, the flows and the menu scenes fill and the frame step restores
// after a loss: each list of surfaces with the list of their creation descriptors beside it.
#pragma once
#include <list>
#include <vector>

#include "platform/graphics/dd_types.h"

extern std::vector<DDSURFACEDATA> g_vCharaSpSD;  // the stage's dedicated character pictures
extern std::vector<DDSURFACEINFO> g_vCharaSpSDInfo;
extern std::vector<DDSURFACEDATA> g_vSwordSD;  // the stage's sword pictures
extern std::vector<DDSURFACEINFO> g_vSwordSDInfo;
extern std::vector<DDSURFACEDATA> g_vEffectSD;  // the stage's effect pictures
extern std::vector<DDSURFACEINFO> g_vEffectSDInfo;
extern std::vector<DDSURFACEDATA> g_vecMenuSD;  // the menu scenes' pre-drawn layers
extern std::vector<DDSURFACEINFO> g_vecMenuSDInfo;
extern std::list<DDSURFACEDATA> g_lstPictureSurface;  // pictures on show
extern std::list<DDSURFACEINFO> g_lstPictureSurfInfo;
extern std::list<DDSURFACEDATA> Off_Msg;  // message-window surfaces
extern std::list<DDSURFACEINFO> g_lstMsgSurfInfo;

// Releases the menu scenes' layers and empties their lists.
void ReleaseMenuLayers();
