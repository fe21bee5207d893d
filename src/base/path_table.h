// The fixed file and folder names of the project folder and the user's folder, relative to the
// working folder, and the extensions of the kit's own file kinds.
#pragma once
#include <string>

#include "host/wintypes.h"

constexpr int PATH_COUNT = 48;
constexpr int EXT_COUNT = 4;

extern const std::string g_astrPath[PATH_COUNT];
extern const std::string g_astrExt[EXT_COUNT];

// 1 when "data\" exists or was made as a copy of "default\" after the player agreed; 0 when it is
// missing and was not made (no "default\", the answer No, or a failed copy, which leaves nothing).
int CreateDataFromDefault(HWND hWnd);
