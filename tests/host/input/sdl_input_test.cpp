#include "host/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/input/joystick.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"

namespace {

class HostSdlInput : public ::testing::Test {
 protected:
  void SetUp() override { HostClearKeys(); }
  void TearDown() override { HostClearKeys(); }
  static void Key(SDL_Keycode sym, bool bDown) {
    SDL_Event ev{};
    ev.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.keysym.sym = sym;
    HostInputEvent(ev);
  }
};

TEST_F(HostSdlInput, KeyCodesMapToVirtualKeys) {
  struct Case {
    SDL_Keycode sym;
    int vk;
  };
  const Case cases[] = {
      {SDLK_LEFT, VK_LEFT},     {SDLK_RIGHT, VK_RIGHT},     {SDLK_UP, VK_UP},         {SDLK_DOWN, VK_DOWN},
      {SDLK_a, 'A'},            {SDLK_z, 'Z'},              {SDLK_0, '0'},            {SDLK_9, '9'},
      {SDLK_F1, VK_F1},         {SDLK_F12, VK_F12},         {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN}, {SDLK_TAB, VK_TAB},       {SDLK_SPACE, VK_SPACE},   {SDLK_LCTRL, VK_LCONTROL},
      {SDLK_RSHIFT, VK_RSHIFT}, {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_HOME, VK_HOME},
      {SDLK_END, VK_END},       {SDLK_DELETE, VK_DELETE},   {SDLK_BACKSPACE, VK_BACK}, {SDLK_LALT, VK_LMENU},
      {SDLK_RALT, VK_RMENU},
  };
  for (const Case& c : cases) EXPECT_EQ(VKFromSDLKey(c.sym), c.vk) << SDL_GetKeyName(c.sym);
  EXPECT_EQ(VKFromSDLKey(SDLK_CAPSLOCK), 0);
  EXPECT_EQ(VKFromSDLKey(SDLK_F13), 0);
}

TEST_F(HostSdlInput, KeyEventsSetAndClearTheSnapshot) {
  Key(SDLK_x, true);
  Key(SDLK_LSHIFT, true);
  EXPECT_TRUE(HostKeyDown('X'));
  EXPECT_TRUE(HostKeyDown(VK_SHIFT));
  Key(SDLK_x, false);
  EXPECT_FALSE(HostKeyDown('X'));
  Key(SDLK_CAPSLOCK, true);  // unknown keys change nothing
  EXPECT_TRUE(HostKeyDown(VK_SHIFT));
}

TEST_F(HostSdlInput, LosingTheFocusReleasesEveryKey) {
  Key(SDLK_LEFT, true);
  Key(SDLK_z, true);
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  HostInputEvent(ev);
  EXPECT_FALSE(HostKeyDown(VK_LEFT));
  EXPECT_FALSE(HostKeyDown('Z'));
}

TEST_F(HostSdlInput, MouseButtonsAreKeysToo) {
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_LEFT;
  HostInputEvent(ev);
  EXPECT_TRUE(HostKeyDown(VK_LBUTTON));
  EXPECT_FALSE(HostKeyDown(VK_RBUTTON));
  ev.type = SDL_MOUSEBUTTONUP;
  HostInputEvent(ev);
  EXPECT_FALSE(HostKeyDown(VK_LBUTTON));
}

TEST_F(HostSdlInput, EventsOfUnknownJoysticksAreIgnored) {
  HostJoyUnplugAll();
  SDL_Event ev{};
  ev.type = SDL_JOYAXISMOTION;
  ev.jaxis.which = 1234;
  HostInputEvent(ev);
  ev.type = SDL_JOYDEVICEREMOVED;
  ev.jdevice.which = 1234;
  HostInputEvent(ev);
  JOYINFOEX ji{};
  ji.dwSize = sizeof ji;
  EXPECT_EQ(joyGetPosEx(0, &ji), JOYERR_UNPLUGGED);
  HostInputShutdown();
}

}  // namespace
