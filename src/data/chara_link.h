// The character definition as the save data's carried status holds it.
#pragma once
#include "data/chara_def.h"
