// The kinds of the commands an item runs on the player who picks it up: 0 none,
// 1 "フローの変更", and 2..24 the character kinds 17..39 under the same names and counts.
#pragma once
#include <array>

#include "data/cmd_kinds.h"

constexpr int ITEM_CMD_KINDS = 25;

// Item kinds whose number the data code refers to.
enum {
  ITEMCMD_FLOW_CHANGE = 1,
  ITEMCMD_GET_ITEM = 10,
};

// The character kind that item kinds from 2 on stand for is the item kind plus this.
constexpr int ITEMCMD_CHARA_OFFSET = 15;

extern const std::array<CMDKIND, ITEM_CMD_KINDS> g_aItemCmdKind;
