// Joystick positions as the system's code reads them: axes 0..65535 (centre about 32768) and a
// mask of pressed buttons, per joystick number 0..15. The UI thread keeps a snapshot of every
// attached joystick; reads come from that snapshot, or from another source a test installs.
#pragma once
#include <cstdint>

#include "host/wintypes.h"

constexpr UINT HOST_MAX_JOYSTICKS = 16;

struct JOYINFOEX {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwXpos;
  DWORD dwYpos;
  DWORD dwZpos;
  DWORD dwRpos;
  DWORD dwUpos;
  DWORD dwVpos;
  DWORD dwButtons;
  DWORD dwButtonNumber;
  DWORD dwPOV;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

constexpr DWORD JOY_RETURNX = 0x01;
constexpr DWORD JOY_RETURNY = 0x02;
constexpr DWORD JOY_RETURNBUTTONS = 0x80;

constexpr UINT JOYERR_NOERROR = 0;
constexpr UINT JOYERR_PARMS = 165;
constexpr UINT JOYERR_UNPLUGGED = 167;

// What one joystick shows at the moment.
struct JOYSTATE {
  DWORD dwXpos = 32768;
  DWORD dwYpos = 32768;
  DWORD dwButtons = 0;
};

// Where joystick reads come from.
class cJoySource {
 public:
  virtual ~cJoySource() = default;
  // JOYERR_NOERROR and the state, or JOYERR_UNPLUGGED when no joystick has that number.
  virtual UINT Read(UINT uJoyID, JOYSTATE& state) = 0;
};

// Installs a source (null: the snapshot of the attached joysticks again).
void HostSetJoySource(cJoySource* pSource);

// The snapshot, written by the UI thread as joysticks come, go and move.
void HostJoySetState(UINT uJoyID, const JOYSTATE& state);  // also marks it attached
void HostJoyUnplug(UINT uJoyID);
void HostJoyUnplugAll();

// Reads joystick uJoyID: JOYERR_NOERROR with the position and buttons filled in,
// JOYERR_PARMS for a number out of range or a record of the wrong size, JOYERR_UNPLUGGED
// when no joystick has that number.
UINT joyGetPosEx(UINT uJoyID, JOYINFOEX* pji);
