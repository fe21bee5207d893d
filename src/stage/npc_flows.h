// The flow work of a character's update that the flow engine carries out.
#pragma once

class cChara;

// Builds the character's running flows from its definition's flow list, replacing all.
void BuildCharaFlows(cChara& chara);
// Steps the character's running flows for one sub-step (only those of the death trigger with
// bDeathOnly); 1 when the update must end at once (vanished, or out of HP).
int StepCharaFlows(cChara& chara, int bDeathOnly);
// Carries out the flow deletions and flag clears the flows asked for.
void SettleCharaFlows(cChara& chara);
