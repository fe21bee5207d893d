// The two tables of command kinds: the name of each kind and how many integer parameters a
// command of that kind keeps.
#pragma once
#include <cstdint>
#include <string>

struct CMDKIND {
  std::string strName;  // CP932
  int32_t nCount;
};

constexpr int CHARA_CMD_KINDS = 40;
constexpr int ITEM_CMD_KINDS = 25;

// Character commands (family 0), indexed by the command's kind.
extern const CMDKIND g_aCharaCmdKind[CHARA_CMD_KINDS];
// Item commands (any other family): 0 none, 1 "フローの変更", 2..24 the character kinds 17..39.
extern const CMDKIND g_aItemCmdKind[ITEM_CMD_KINDS];

// Character command kinds the data code refers to by number.
enum {
  CMD_WAIT = 1,
  CMD_MOVE_STRAIGHT = 2,
  CMD_MOVE_CHARGE = 5,
  CMD_MOVE_DISABLE = 8,
  CMD_TURN = 9,
  CMD_JUMP = 10,
  CMD_SHOT = 11,
  CMD_SWORD = 12,
  CMD_SUMMON_BLOCK = 13,
  CMD_SUMMON_CHARA = 14,
  CMD_SUMMON_ITEM = 15,
  CMD_FLOW_OP = 16,
  CMD_STAGE_CLEAR = 17,
  CMD_WARP = 20,
  CMD_GET_ITEM = 25,
  CMD_ARRANGE = 38,
  CMD_LOOP = 39,
};

// Item command kinds.
enum {
  ITEMCMD_FLOW_CHANGE = 1,
  ITEMCMD_GET_ITEM = 10,
};

// The parameter count of a kind; 0 for a kind outside its family's table.
int CmdKindParamCount(int nFamily, int nKind);
// The kind's table entry, or null outside the table.
const CMDKIND* FindCmdKind(int nFamily, int nKind);
