// The character definition as the save data's carried status holds it. The full definition
// lives with the character records; until they are linked in, a stand-in with the members the
// carried status copies takes its place (this header names which one the save data uses).
#pragma once
#include "data/chara_standin.h"
