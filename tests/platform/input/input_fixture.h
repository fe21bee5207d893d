// A clean input world for each test: no key held, a fake joystick source, the default key
// configuration, and one input record with the start-up settings.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "host/input/fake_joystick.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "platform/input/input.h"
#include "platform/input/key_config.h"

class InputFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HostClearKeys();
    HostSetJoySource(&m_joy);
    SetDefaultKeyConfig(&g_KeyConfig);
    m_in.SetRepeat(18, 6);
    m_in.InitJoyButtons();
  }
  void TearDown() override {
    HostClearKeys();
    HostSetJoySource(nullptr);
    SetDefaultKeyConfig(&g_KeyConfig);
  }
  static void Hold(std::initializer_list<int> keys) {
    HostClearKeys();
    for (int vk : keys) HostSetKey(vk, true);
  }
  // The configured poll with every entry on the keyboard as by default.
  static void UseConfig() { g_KeyConfig.nKeyConfigMode = 1; }

  cFakeJoySource m_joy;
  cInput m_in;
};
