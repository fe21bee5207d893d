// The input direction a running flow captured when it started, read by the movements that go
// "入力方向". Until flows run, no flow has captured one.
#include "flow/cmd_move.h"

int CurFlowInputDir() { return 0; }
