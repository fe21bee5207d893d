// Arranges: queued entries that change one arrangeable parameter of the next command prepared (in
// the same flow, or the next item command of the hero) from a variable.
#pragma once
class cChara;
class cEdCmd;
class cFlowRun;
class cPlayer;
struct ARRANGE;

// Applies one entry to the command run for pChara (the hero for an item command). Nothing happens
// when the entry's kind is not the command's, the kind cannot be arranged or lacks its record, the
// variable is not an operand (common and stage variable 0, numbers outside the lists), or a
// placeholder range names a formation or movement kind outside its table. A parameter index
// outside the kind's list is reported as a bad index and changes nothing. The new value stays in
// the command record.
void ApplyArrange(cEdCmd& cmd, const ARRANGE& entry, cChara* pChara);
// Applies every arrange queued on pRun to the command, oldest first; nothing without a flow run.
void ApplyFlowArranges(cEdCmd& cmd, cChara* pChara, cFlowRun* pRun);
// Applies every entry of the hero's queue to an item command, oldest first.
void ApplyItemArranges(cEdCmd& cmd, cPlayer& hero);
