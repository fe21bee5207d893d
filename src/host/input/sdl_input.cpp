#include "host/input/sdl_input.h"

#include <SDL.h>

#include <array>

#include "host/input/joystick.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"

namespace {

// Joystick numbers and the SDL joysticks behind them; touched on the UI thread only.
std::array<SDL_Joystick*, HOST_MAX_JOYSTICKS> s_apJoy{};

int SlotOfInstance(SDL_JoystickID id) {
  for (size_t i = 0; i < s_apJoy.size(); ++i)
    if (s_apJoy[i] && SDL_JoystickInstanceID(s_apJoy[i]) == id) return static_cast<int>(i);
  return -1;
}

DWORD AxisPosition(SDL_Joystick* pJoy, int nAxis) {
  if (nAxis >= SDL_JoystickNumAxes(pJoy)) return 32768;
  return static_cast<DWORD>(static_cast<int>(SDL_JoystickGetAxis(pJoy, nAxis)) + 32768);
}

void TakeJoyState(int nSlot) {
  SDL_Joystick* pJoy = s_apJoy[static_cast<size_t>(nSlot)];
  JOYSTATE st;
  st.dwXpos = AxisPosition(pJoy, 0);
  st.dwYpos = AxisPosition(pJoy, 1);
  int nButtons = SDL_JoystickNumButtons(pJoy);
  for (int b = 0; b < nButtons && b < 32; ++b)
    if (SDL_JoystickGetButton(pJoy, b)) st.dwButtons |= DWORD{1} << b;
  HostJoySetState(static_cast<UINT>(nSlot), st);
}

void JoyAdded(int nDeviceIndex) {
  SDL_Joystick* pJoy = SDL_JoystickOpen(nDeviceIndex);
  if (!pJoy) return;
  if (SlotOfInstance(SDL_JoystickInstanceID(pJoy)) >= 0) {  // already ours (opened twice)
    SDL_JoystickClose(pJoy);
    return;
  }
  for (size_t i = 0; i < s_apJoy.size(); ++i) {
    if (!s_apJoy[i]) {
      s_apJoy[i] = pJoy;
      TakeJoyState(static_cast<int>(i));
      return;
    }
  }
  SDL_JoystickClose(pJoy);  // every number is taken
}

void JoyRemoved(SDL_JoystickID id) {
  int nSlot = SlotOfInstance(id);
  if (nSlot < 0) return;
  SDL_JoystickClose(s_apJoy[static_cast<size_t>(nSlot)]);
  s_apJoy[static_cast<size_t>(nSlot)] = nullptr;
  HostJoyUnplug(static_cast<UINT>(nSlot));
}

void JoyMoved(SDL_JoystickID id) {
  int nSlot = SlotOfInstance(id);
  if (nSlot >= 0) TakeJoyState(nSlot);
}

}  // namespace

namespace {

// The virtual-key code of every key by where it sits (its scan code): the codes a US keyboard
// sends, the extra keys of international and Japanese keyboards, and the keypad, whose keys keep
// their own codes whether Num Lock is on or not. Letters come by what the layout puts on the key.
struct SCANVK {
  SDL_Scancode sc;
  uint8_t vk;
};
constexpr SCANVK SCAN_VK[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_APPLICATION, VK_APPS},
    {SDL_SCANCODE_MENU, VK_APPS},
    {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
    {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_SEPARATOR, VK_SEPARATOR},
    {SDL_SCANCODE_SLEEP, VK_SLEEP},
    {SDL_SCANCODE_INTERNATIONAL1, VK_OEM_102},  // \ _ (Ro)
    {SDL_SCANCODE_INTERNATIONAL2, VK_DBE_HIRAGANA},
    {SDL_SCANCODE_INTERNATIONAL3, VK_OEM_5},  // Yen
    {SDL_SCANCODE_INTERNATIONAL4, VK_CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, VK_NONCONVERT},
    {SDL_SCANCODE_LANG1, VK_KANA},
    {SDL_SCANCODE_LANG2, VK_HANJA},
    {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},
    {SDL_SCANCODE_LALT, VK_LMENU},
    {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},
    {SDL_SCANCODE_RSHIFT, VK_RSHIFT},
    {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
    {SDL_SCANCODE_AC_BACK, VK_BROWSER_BACK},
    {SDL_SCANCODE_AC_FORWARD, VK_BROWSER_FORWARD},
    {SDL_SCANCODE_AC_REFRESH, VK_BROWSER_REFRESH},
    {SDL_SCANCODE_AC_STOP, VK_BROWSER_STOP},
    {SDL_SCANCODE_STOP, VK_BROWSER_STOP},
    {SDL_SCANCODE_AC_SEARCH, VK_BROWSER_SEARCH},
    {SDL_SCANCODE_AC_BOOKMARKS, VK_BROWSER_FAVORITES},
    {SDL_SCANCODE_AC_HOME, VK_BROWSER_HOME},
    {SDL_SCANCODE_MUTE, VK_VOLUME_MUTE},
    {SDL_SCANCODE_AUDIOMUTE, VK_VOLUME_MUTE},
    {SDL_SCANCODE_VOLUMEDOWN, VK_VOLUME_DOWN},
    {SDL_SCANCODE_VOLUMEUP, VK_VOLUME_UP},
    {SDL_SCANCODE_AUDIONEXT, VK_MEDIA_NEXT_TRACK},
    {SDL_SCANCODE_AUDIOPREV, VK_MEDIA_PREV_TRACK},
    {SDL_SCANCODE_AUDIOSTOP, VK_MEDIA_STOP},
    {SDL_SCANCODE_AUDIOPLAY, VK_MEDIA_PLAY_PAUSE},
    {SDL_SCANCODE_MAIL, VK_LAUNCH_MAIL},
    {SDL_SCANCODE_MEDIASELECT, VK_LAUNCH_MEDIA_SELECT},
    {SDL_SCANCODE_COMPUTER, VK_LAUNCH_APP1},
    {SDL_SCANCODE_CALCULATOR, VK_LAUNCH_APP2},
};

using SCANTABLE = std::array<uint8_t, SDL_NUM_SCANCODES>;

constexpr SCANTABLE MakeScanTable() {
  SCANTABLE a{};
  for (int i = 0; i < 26; ++i) a[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
  for (int i = 0; i < 9; ++i) a[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
  a[SDL_SCANCODE_0] = '0';
  for (int i = 0; i < 12; ++i) a[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(VK_F1 + i);
  for (int i = 0; i < 12; ++i) a[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(VK_F13 + i);
  for (int i = 0; i < 9; ++i) a[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(VK_NUMPAD0 + 1 + i);
  a[SDL_SCANCODE_KP_0] = VK_NUMPAD0;
  for (const SCANVK& e : SCAN_VK) a[e.sc] = e.vk;
  return a;
}
constexpr SCANTABLE SCAN_TABLE = MakeScanTable();
static_assert(SCAN_TABLE[SDL_SCANCODE_KP_4] == 0x64 && SCAN_TABLE[SDL_SCANCODE_F24] == 0x87);

// Where a key sits, for an event that names only its key code: keys without a character carry
// their scan code inside the key code; the keys with a character are looked up by it.
SDL_Scancode ScancodeOfKey(int32_t nSDLKey) {
  if (nSDLKey & SDLK_SCANCODE_MASK) {
    const int32_t n = nSDLKey & ~SDLK_SCANCODE_MASK;
    return n > 0 && n < SDL_NUM_SCANCODES ? static_cast<SDL_Scancode>(n) : SDL_SCANCODE_UNKNOWN;
  }
  if (nSDLKey >= '1' && nSDLKey <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (nSDLKey - '1'));
  switch (nSDLKey) {
    case '0': return SDL_SCANCODE_0;
    case '\r': return SDL_SCANCODE_RETURN;
    case '\x1B': return SDL_SCANCODE_ESCAPE;
    case '\b': return SDL_SCANCODE_BACKSPACE;
    case '\t': return SDL_SCANCODE_TAB;
    case ' ': return SDL_SCANCODE_SPACE;
    case '\x7F': return SDL_SCANCODE_DELETE;
    case '-': return SDL_SCANCODE_MINUS;
    case '=': return SDL_SCANCODE_EQUALS;
    case '[': return SDL_SCANCODE_LEFTBRACKET;
    case ']': return SDL_SCANCODE_RIGHTBRACKET;
    case '\\': return SDL_SCANCODE_BACKSLASH;
    case ';': return SDL_SCANCODE_SEMICOLON;
    case '\'': return SDL_SCANCODE_APOSTROPHE;
    case '`': return SDL_SCANCODE_GRAVE;
    case ',': return SDL_SCANCODE_COMMA;
    case '.': return SDL_SCANCODE_PERIOD;
    case '/': return SDL_SCANCODE_SLASH;
    default: return SDL_SCANCODE_UNKNOWN;
  }
}

}  // namespace

int KeyLayoutOf(int32_t (*pfnKeyOfScancode)(int32_t nScancode)) {
  // A Japanese layout puts "@" beside P and ":" beside ";", where a US one has "[" and "'".
  if (pfnKeyOfScancode(SDL_SCANCODE_LEFTBRACKET) == '@' && pfnKeyOfScancode(SDL_SCANCODE_APOSTROPHE) == ':')
    return KEYLAYOUT_JIS;
  return KEYLAYOUT_US;
}

int CurrentKeyLayout() {
  return KeyLayoutOf([](int32_t nScancode) -> int32_t {
    return SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(nScancode));
  });
}

namespace {

// The keys whose code a Japanese layout gives otherwise than a US one, by where they sit: "^"
// beside "-", "@" and "[" beside P, ";" and ":" beside L, "]" beside ":", and 半角/全角 left of 1.
constexpr SCANVK SCAN_VK_JIS[] = {
    {SDL_SCANCODE_EQUALS, VK_OEM_7},      {SDL_SCANCODE_LEFTBRACKET, VK_OEM_3},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_4}, {SDL_SCANCODE_BACKSLASH, VK_OEM_6},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_6},   {SDL_SCANCODE_SEMICOLON, VK_OEM_PLUS},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_1},  {SDL_SCANCODE_GRAVE, VK_OEM_AUTO},
};

constexpr SCANTABLE MakeScanTableJis() {
  SCANTABLE a = SCAN_TABLE;
  for (const SCANVK& e : SCAN_VK_JIS) a[e.sc] = e.vk;
  return a;
}
constexpr SCANTABLE SCAN_TABLE_JIS = MakeScanTableJis();

// Where a key of a Japanese layout sits, for an event that names only its key code.
SDL_Scancode ScancodeOfJisKey(int32_t nSDLKey) {
  switch (nSDLKey) {
    case '^': return SDL_SCANCODE_EQUALS;
    case '@': return SDL_SCANCODE_LEFTBRACKET;
    case '[': return SDL_SCANCODE_RIGHTBRACKET;
    case ']': return SDL_SCANCODE_BACKSLASH;
    case ':': return SDL_SCANCODE_APOSTROPHE;
    case '\\': return SDL_SCANCODE_INTERNATIONAL1;
    case 0xA5: return SDL_SCANCODE_INTERNATIONAL3;  // ¥
    default: return ScancodeOfKey(nSDLKey);
  }
}

}  // namespace

int VKFromSDLKey(int32_t nScancode, int32_t nSDLKey, int nLayout) {
  if (nSDLKey >= SDLK_a && nSDLKey <= SDLK_z) return 'A' + (nSDLKey - SDLK_a);
  const bool bJis = nLayout == KEYLAYOUT_JIS;
  const SCANTABLE& table = bJis ? SCAN_TABLE_JIS : SCAN_TABLE;
  if (nScancode <= SDL_SCANCODE_UNKNOWN || nScancode >= SDL_NUM_SCANCODES)
    nScancode = bJis ? ScancodeOfJisKey(nSDLKey) : ScancodeOfKey(nSDLKey);
  if (nScancode >= SDL_SCANCODE_A && nScancode <= SDL_SCANCODE_Z) {
    // A letter's place that the layout gives a punctuation key (the French comma sits where M is)
    // sends that key's code; a key with a letter we cannot name keeps the letter of its place.
    const SDL_Scancode scOfKey = ScancodeOfKey(nSDLKey);
    if (scOfKey != SDL_SCANCODE_UNKNOWN && SCAN_TABLE[scOfKey] != 0) return SCAN_TABLE[scOfKey];
  }
  return table[static_cast<size_t>(nScancode)];
}

int VKFromSDLKey(int32_t nScancode, int32_t nSDLKey) { return VKFromSDLKey(nScancode, nSDLKey, CurrentKeyLayout()); }

void HostInputEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HostSetKey(VKFromSDLKey(ev.key.keysym.scancode, ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) HostSetKey(VK_LBUTTON, ev.type == SDL_MOUSEBUTTONDOWN);
      if (ev.button.button == SDL_BUTTON_RIGHT) HostSetKey(VK_RBUTTON, ev.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) HostClearKeys();
      break;
    case SDL_JOYDEVICEADDED:
      JoyAdded(ev.jdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      JoyRemoved(ev.jdevice.which);
      break;
    case SDL_JOYAXISMOTION:
      JoyMoved(ev.jaxis.which);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      JoyMoved(ev.jbutton.which);
      break;
    default:
      break;
  }
}

void HostInputShutdown() {
  for (auto& pJoy : s_apJoy) {
    if (pJoy) SDL_JoystickClose(pJoy);
    pJoy = nullptr;
  }
  HostJoyUnplugAll();
}
