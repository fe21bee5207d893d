// Which name the name-entry dialog edits: the player name of the options while the options
// screen runs (play mode 5), else the ranking name of the stage being played; null when there is
// neither.
#pragma once
#include <string>

std::string* NameInputTarget();
