// Key-input steps of flows matched against a player's key logs (newest run first, 32 runs per
// key slot). Slots: 10 direction slots (0 none, 1 left, 2 right, 3 up, 4 down, 5 up-left,
// 6 down-left, 7 up-right, 8 down-right, 9 any), then 9 button slots (0 none, 1..8).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

class cEdKeyCond;
class cInput;
struct KEYHOLD;

constexpr int KEY_SLOTS = 19;
constexpr int KEY_DIR_SLOTS = 10;

// A point in the history of one slot: d frames after the start of run r.
struct KEYCURSOR {
  int32_t r;
  int64_t d;
};
using KEYCURSORS = std::array<KEYCURSOR, KEY_SLOTS>;

// The run a key slot's history holds at index r, or an empty released run beyond it.
KEYHOLD KeyRun(const cInput& in, int nSlot, int r);
// Every cursor at now.
void InitKeyCursors(KEYCURSORS& cur, const cInput& in);
// Moves every cursor n frames (n <= 0 back in time, n > 0 forward).
void ShiftKeyCursor(KEYCURSORS& cur, const cInput& in, int n);
// Requirement 1 "押": the run is pressed and d within the step's run length; 2 "離": released, d >= 1.
bool KeyRunOk(const KEYHOLD& run, int64_t d, const cEdKeyCond& step, int nReq);
// The step at the cursors; nLength gets the run length the step's mode picks. bFacingLeft
// exchanges left and right of a step whose directions are relative.
bool MatchKeyStep(const cEdKeyCond& step, const KEYCURSORS& cur, const cInput& in, bool bFacingLeft,
                  int64_t& nLength);
// The steps matched backward from now, each earlier one within nTolerance frames of the next.
// bHeldAlready: the last step matching at now is enough. bNoRecheck: the one-frame forward retry
// of an earlier step does not test the later step again.
bool MatchKeySteps(const cInput& in, const std::vector<cEdKeyCond*>& vecStep, int nTolerance, bool bFacingLeft,
                   bool bHeldAlready, bool bNoRecheck);
// One step against the current runs only.
int KeyStepNow(const cInput& in, const cEdKeyCond& step);
// The first direction slot whose current run is pressed; 0 when none.
int GetInputDir(const cInput& in);
