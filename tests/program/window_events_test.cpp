/*
 * Checks that HandleWindowEvent turns each SDL event into the messages the main window receives. A
 * throwaway window handle, installed as g_hWnd, records every message it gets into s_vecGot. Each
 * case clears that record, hands one event over, drains the queue for the handle and compares what
 * arrived with the expected list. The old handle and the thread queue are restored at the end.
 */
#include "program/window_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/user_messages.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "host/msg/messages.h"

namespace {

using MESSAGES = std::vector<std::pair<UINT, WPARAM>>;
MESSAGES s_vecGot;

SDL_Event KeyDown(SDL_Scancode sc, SDL_Keycode sym, bool bRepeat = false) {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.scancode = sc;
  ev.key.keysym.sym = sym;
  // A nonzero repeat marks the auto-repeat of a held key, which the cases expect to produce no
  // message.
  ev.key.repeat = bRepeat ? 1 : 0;
  return ev;
}

SDL_Event WindowEvent(Uint8 uEvent) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = uEvent;
  return ev;
}

TEST(WindowEvents, TheMainWindowIsToldWhatEachEventMeansForIt) {
  HostResetThreadQueue();
  HWND hOld = g_hWnd;
  // Installed as g_hWnd so that what HandleWindowEvent sends or posts reaches this recorder
  // instead of the real main window.
  g_hWnd = HostCreateWindowHandle([](HWND, UINT uMsg, WPARAM wParam, LPARAM) -> LRESULT {
    s_vecGot.emplace_back(uMsg, wParam);
    return 0;
  });
  SDL_Event evQuit{};
  evQuit.type = SDL_QUIT;
  struct Case {
    const char* szName;
    SDL_Event ev;
    MESSAGES vecWant;  // sent and posted, in order
  };
  const Case cases[] = {
      {"a letter", KeyDown(SDL_SCANCODE_X, SDLK_x), {{WM_KEYDOWN, 'X'}}},
      {"Escape", KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {{WM_KEYDOWN, VK_ESCAPE}}},
      {"the French comma", KeyDown(SDL_SCANCODE_M, SDLK_COMMA), {{WM_KEYDOWN, 0xBC}}},
      {"a held key's repeat", KeyDown(SDL_SCANCODE_X, SDLK_x, true), {}},
      {"a key with no virtual-key code", KeyDown(SDL_SCANCODE_BRIGHTNESSUP, SDLK_BRIGHTNESSUP), {}},
      {"a key unknown to SDL", KeyDown(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN), {}},
      {"the close button: the player asks", evQuit, {{WM_CLOSE, CLOSE_ASKED}}},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {{WM_ACTIVATEAPP, 1}}},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {{WM_ACTIVATEAPP, 0}}},
      {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), {{WM_MOVE, 0}}},
      {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), {}},
  };
  for (const Case& c : cases) {
    s_vecGot.clear();
    HandleWindowEvent(c.ev);
    // Messages posted to the queue reach the recorder only once they are dispatched here.
    MSG msg{};
    while (PeekMessage(&msg, g_hWnd, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(s_vecGot, c.vecWant) << c.szName;
  }
  // Key-down cases may leave keys marked as held; this clears them, and the handle and queue are
  // put back, so that later tests find them as before.
  HostClearKeys();
  HostDestroyWindowHandle(g_hWnd);
  g_hWnd = hOld;
  HostResetThreadQueue();
}

}  // namespace
