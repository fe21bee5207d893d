// Which name the name-entry dialog edits: the player name of the options while the options
// screen runs, else the ranking name of the stage being played; null when there is neither.
// The options and stage scenes, when they exist, decide it here.
#pragma once
#include <string>

std::string* NameInputTarget();
// Until the scenes decide it themselves, the string they hand in (null: none).
void SetNameInputTarget(std::string* pName);
