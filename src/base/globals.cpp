#include "base/globals.h"

#include "base/scene.h"

cSceneManager g_SceneManager;
int32_t g_bFromEditor = 0;
int32_t g_bTestPlay = 0;
std::atomic<int32_t> g_bAppActive{0};
int32_t g_bWindowModeCfg = 0;

HWND g_hWnd = nullptr;

#include "program/surface_lists.h"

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
