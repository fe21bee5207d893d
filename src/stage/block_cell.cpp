/*
 * Holds the block map storage that MapCell and the collision passes read.
 */
#include "stage/block_cell.h"

std::vector<cBlockCell> g_vBlockCell;
