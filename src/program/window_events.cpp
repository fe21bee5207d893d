/*
 * Passes every SDL event to input first, even before the main window exists, and then turns the
 * window-related ones into messages for that window.
 */
#include "program/window_events.h"

#include <SDL.h>

#include "base/globals.h"
#include "base/user_messages.h"
#include "host/input/sdl_input.h"
#include "host/msg/messages.h"

void HandleWindowEvent(const SDL_Event& ev) {
  HostInputEvent(ev);
  HWND hWnd = g_hWnd;
  if (!hWnd) return;
  switch (ev.type) {
    case SDL_QUIT:
      PostMessage(hWnd, WM_CLOSE, CLOSE_ASKED, 0);
      break;
    case SDL_KEYDOWN:
      // Keys without a virtual-key code and the repeats of a held key post nothing.
      if (int nVK = VKFromSDLKey(ev.key.keysym.scancode, ev.key.keysym.sym); nVK != 0 && !ev.key.repeat)
        PostMessage(hWnd, WM_KEYDOWN, static_cast<WPARAM>(nVK), 0);
      break;
    case SDL_WINDOWEVENT:
      // Focus and move changes are sent and wait for the window to handle them, while close and
      // key messages are only posted.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SendMessage(hWnd, WM_ACTIVATEAPP, 1, 0);
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SendMessage(hWnd, WM_ACTIVATEAPP, 0, 0);
      if (ev.window.event == SDL_WINDOWEVENT_MOVED) SendMessage(hWnd, WM_MOVE, 0, 0);
      break;
    default:
      break;
  }
}
