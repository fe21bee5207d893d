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

int VKFromSDLKey(int32_t nSDLKey) {
  if (nSDLKey >= SDLK_a && nSDLKey <= SDLK_z) return 'A' + (nSDLKey - SDLK_a);
  if (nSDLKey >= SDLK_0 && nSDLKey <= SDLK_9) return '0' + (nSDLKey - SDLK_0);
  if (nSDLKey >= SDLK_F1 && nSDLKey <= SDLK_F12) return VK_F1 + (nSDLKey - SDLK_F1);
  switch (nSDLKey) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LCTRL: return VK_LCONTROL;
    case SDLK_RCTRL: return VK_RCONTROL;
    case SDLK_LSHIFT: return VK_LSHIFT;
    case SDLK_RSHIFT: return VK_RSHIFT;
    case SDLK_LALT: return VK_LMENU;
    case SDLK_RALT: return VK_RMENU;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_BACKSPACE: return VK_BACK;
    default: return 0;
  }
}

void HostInputEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HostSetKey(VKFromSDLKey(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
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
