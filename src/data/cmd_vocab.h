// The names of the values that commands, flows and movements hold: option lists of CP932
// texts, each ending with an empty string. The game keeps them as the editor shows them.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

using STRLIST = std::vector<std::string>;

extern const STRLIST g_astrFlowId;
extern const STRLIST g_astrFlowIdSel;
extern const STRLIST g_astrFlowGroup;
extern const STRLIST g_astrTrigger;
extern const STRLIST g_astrWhoSelf;
extern const STRLIST g_astrFlowOp;
extern const STRLIST g_astrFlowOpWhich;
extern const STRLIST g_astrWhoSelf2;
extern const STRLIST g_astrWhoSelfSys;
extern const STRLIST g_astrWhoHero;
extern const STRLIST g_astrWhoHeroSys;
extern const STRLIST g_astrSubject;
extern const STRLIST g_astrValueSrc;
extern const STRLIST g_astrVarScope;
extern const STRLIST g_astrCalcMode;
extern const STRLIST g_astrOn;
extern const STRLIST g_astrState;
extern const STRLIST g_astrKeyMatch;
extern const STRLIST g_astrKeyState;
extern const STRLIST g_astrClearMode;
extern const STRLIST g_astrClearDir;
extern const STRLIST g_astrMsgPos;
extern const STRLIST g_astrMsgTime;
extern const STRLIST g_astrTargetPick;
extern const STRLIST g_astrTargetRange;
extern const STRLIST g_astrTargetNone;
extern const STRLIST g_astrVanishWhat;
extern const STRLIST g_astrVanishRange;
extern const STRLIST g_astrPalette;
extern const STRLIST g_astrPaletteCommon;
extern const STRLIST g_astrShowPos;
extern const STRLIST g_astrShowTime;
extern const STRLIST g_astrEffectMode;
extern const STRLIST g_astrShowHide;
extern const STRLIST g_astrArrangeScope;
extern const STRLIST g_astrMoveMode;
extern const STRLIST g_astrWarpMode;
extern const STRLIST g_astrMoveDir;
extern const STRLIST g_astrMoveCoord;
extern const STRLIST g_astrWarpCoord;
extern const STRLIST g_astrMoveTarget;
extern const STRLIST g_astrRotation;
extern const STRLIST g_astrTurn;
extern const STRLIST g_astrMoveTiming;
extern const STRLIST g_astrTimeOrSpeed;
extern const STRLIST g_astrJumpHeight;
extern const STRLIST g_astrDistUnit;

// A list of UTF-8 literals turned into CP932, with the closing empty string.
STRLIST MakeStrList(std::initializer_list<const char*> names);
