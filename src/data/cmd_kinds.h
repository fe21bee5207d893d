// The character command kinds: the name of each kind and how many integer parameters a command
// of that kind keeps. The item command kinds are built from them in data/item_cmd_kinds.h.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct CMDKIND {
  std::string strName;  // CP932
  int32_t nCount;
};

// A kind as the source writes it: its UTF-8 name and its parameter count. The table of these is
// constant-initialised, so tables built from it in other modules never see it unbuilt.
struct CMDKINDSRC {
  const char* szName;
  int32_t nCount;
};

constexpr int CHARA_CMD_KINDS = 40;

extern const CMDKINDSRC g_aCharaCmdKindSrc[CHARA_CMD_KINDS];
// Character commands (family 0), indexed by the command's kind.
extern const std::array<CMDKIND, CHARA_CMD_KINDS> g_aCharaCmdKind;

// The entry of a kind: its name in CP932 and its count.
CMDKIND MakeCmdKind(const CMDKINDSRC& src);

// Character command kinds the data code refers to by number.
enum {
  CMD_WAIT = 1,
  CMD_MOVE_STRAIGHT = 2,
  CMD_MOVE_CHARGE = 5,
  CMD_MOVE_OFFSCREEN = 7,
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

// The parameter count of a kind (family 0 from g_aCharaCmdKind, any other family from the
// item kinds of stage play, g_aItemCmdKind); 0 for a kind outside its family's table.
int CmdKindParamCount(int nFamily, int nKind);
// The kind's table entry, or null outside the table.
const CMDKIND* FindCmdKind(int nFamily, int nKind);
