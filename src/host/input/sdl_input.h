// The bridge from the window's SDL events to the key and joystick snapshots. The UI thread's
// event loop hands every event to HostInputEvent; it takes what concerns input and ignores the
// rest. The joystick subsystem of SDL must be initialised for joysticks to arrive.
#pragma once
#include <cstdint>

union SDL_Event;

// Key down/up (and the two mouse buttons) set and clear keys; losing the focus releases every
// key; joysticks added and removed take and free a joystick number (the lowest free one);
// joystick motion and buttons update that joystick's position.
void HostInputEvent(const SDL_Event& ev);

// Closes every opened joystick and empties the joystick snapshot (before SDL shuts down).
void HostInputShutdown();

// The keyboard layouts whose keys get codes of their own: a Japanese (JIS) layout, and every other
// one, which gets the US codes by where its keys sit.
constexpr int KEYLAYOUT_US = 0;
constexpr int KEYLAYOUT_JIS = 1;
// The layout, told from the key code the window system gives for a scan code: a Japanese layout
// has "@" at the US "[" and ":" at the US "'".
int KeyLayoutOf(int32_t (*pfnKeyOfScancode)(int32_t nScancode));
// The layout of the keyboard now (as SDL's key map has it).
int CurrentKeyLayout();

// The virtual-key code of a key: letters by the layout's key code, every other key by its scan code
// (by its key code when the scan code is unknown), except that a letter's place whose layout puts a
// punctuation or digit key there sends that key's code; 0 for keys no keyboard of the system has.
// The punctuation keys of a JIS layout get the codes that layout gives them (":" 0xBA, ";" 0xBB,
// "@" 0xC0, "[" 0xDB, "]" 0xDD, "^" 0xDE, 半角/全角 0xF3; "-", ",", ".", "/", "¥" and "\" as on any).
int VKFromSDLKey(int32_t nScancode, int32_t nSDLKey, int nLayout);
// The same in the layout of the keyboard now.
int VKFromSDLKey(int32_t nScancode, int32_t nSDLKey);
