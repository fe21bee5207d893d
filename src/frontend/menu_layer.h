// The pictures and pre-drawn layers of the menu scenes: system pictures loaded on entry, and the
// layer in element 0 of g_vecMenuSD that a scene draws once and shows every frame.
#pragma once
#include <functional>
#include <initializer_list>

#include "platform/graphics/dd_types.h"

// Loads the listed system surfaces; the first that fails asks the game to close. False then.
bool LoadMenuPictures(std::initializer_list<int> lstIndex);
void ReleaseMenuPictures(std::initializer_list<int> lstIndex);
// A new w x h layer in place of the old ones, drawn by fnDraw; a failure asks the game to close.
void BuildMenuLayer(int w, int h, const std::function<void(DDSURFACEDATA*)>& fnDraw);
// The layer on the back buffer at (0, 0), drawn again first when the device lost it, then the
// palette animation.
void ShowMenuLayer(const std::function<void(DDSURFACEDATA*)>& fnDraw);
