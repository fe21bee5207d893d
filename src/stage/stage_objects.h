// Placing the stage's objects at set-up: the hero, the placed characters and the placed items, each
// as one object at the centre of its cell.
#pragma once
#include <list>

class cPlayer;
class cNpc;
class cItem;
class cChara;
class cEdChara;
class cEdItem;

// The hero from its placement record, started at (dX, dY).
void PlaceHero(cPlayer& hero, int nId, const cEdChara& def, double dX, double dY);
// Puts a character's body on a stage cell (column and row inside the margin).
void PlaceOnTile(cChara& chara, int nColumn, int nRow);
