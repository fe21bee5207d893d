// Until flows run, a character's update steps nothing.
#include "stage/npc_flows.h"

void BuildCharaFlows(cChara&) {}
int StepCharaFlows(cChara&, int) { return 0; }
void SettleCharaFlows(cChara&) {}
