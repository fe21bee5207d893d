// Play rules shared by the play frame, the stage set-up and the commands.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "host/wintypes.h"
#include "stage/npc.h"

// Adds a character to the end of its faction's list and notes where (a character is filed once).
void FileNpc(std::vector<std::list<cChara*>>& vecByFaction, cNpc& npc);
// Drops a character from the character list: its links, its entry in the faction list of its
// definition's faction, then the character. The position that followed it.
std::list<cNpc>::iterator EraseNpc(std::list<cNpc>& lst, std::list<cNpc>::iterator it);
// Counts the changes of the character list (removals, spawns), so that lists kept beside it know
// when to gather again; NoteNpcListEdit is called by whatever adds or removes a character.
uint64_t NpcListEdits();
void NoteNpcListEdit();

// The direction number of a played-back direction word, as the fixed-key poll makes it from the
// same keys: left and right held together cancel, and so do up and down.
int DirNumAsPolled(WORD wDir);
