// The 71 system surfaces and their descriptors, and the descriptors of the digit surfaces.
#pragma once
#include "platform/graphics/dd_types.h"

constexpr int SYSTEM_SD_COUNT = 71;
constexpr int NUMBER_SD_COUNT = 3;
constexpr int SD_ACCESSORY = 49;  // bmp\Accessory.bmp: signs, cursors, the map walker

extern DDSURFACEDATA g_SystemSD[SYSTEM_SD_COUNT];
extern DDSURFACEINFO g_SystemSDInfo[SYSTEM_SD_COUNT];
extern DDSURFACEINFO g_NumberSDInfo[NUMBER_SD_COUNT];

void InitSystemSurfaceInfo();
void InitNumberSDInfo();
void LinkSystemSurfaces();
