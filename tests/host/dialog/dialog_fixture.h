// Shared set-up for dialog tests: headless toolkit, box glyphs, empty input script, no keys held,
// and helpers that script clicks on controls of the dialog that runs.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "host/dialog/dlg_api.h"
#include "host/dialog/dlg_font.h"
#include "host/dialog/dlg_input.h"
#include "host/dialog/dlg_screen.h"
#include "host/dialog/message_box.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "host/msg/messages.h"

namespace qmtest {

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostForceDialogHeadless(1);
    DlgFontSetBoxMode(true);
    HostClearDialogInput();
    HostClearKeys();
    HostResetThreadQueue();
    HostSetDialogScreen(nullptr);
    SetMessageBoxResponder(nullptr);
  }
  void TearDown() override {
    HostClearDialogInput();
    HostClearKeys();
    HostSetDialogScreen(nullptr);
    SetMessageBoxResponder(nullptr);
  }
};

// Clicks the middle of control nID of the active dialog, when the script reaches this point.
inline void QueueClickOn(int nID, int nButton = 1, int nClicks = 1) {
  HostQueueCall([=] {
    RECT r{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(GetActiveWindow(), nID), &r)) << "control " << nID;
    DLGINPUT in;
    in.x = (r.left + r.right) / 2;
    in.y = (r.top + r.bottom) / 2;
    in.nButton = nButton;
    in.nClicks = nClicks;
    in.eKind = DLGINPUT::MOUSEUP;
    HostQueueDialogInputNext(in);
    in.eKind = DLGINPUT::MOUSEDOWN;
    HostQueueDialogInputNext(in);
  });
}

inline void QueueKeyDown(int nVK) {
  DLGINPUT in;
  in.eKind = DLGINPUT::KEYDOWN;
  in.nVK = nVK;
  HostQueueDialogInput(in);
}

inline void QueueKeyUp(int nVK) {
  DLGINPUT in;
  in.eKind = DLGINPUT::KEYUP;
  in.nVK = nVK;
  HostQueueDialogInput(in);
}

// Queues a press and release of each key; VK_LMENU holds Alt down for the key after it.
inline void QueueKeys(const std::vector<int>& vecKey) {
  bool bAlt = false;
  for (int nVK : vecKey) {
    if (nVK == VK_LMENU) {
      bAlt = true;
      QueueKeyDown(VK_LMENU);
      continue;
    }
    HostQueueKey(nVK);
    if (bAlt) QueueKeyUp(VK_LMENU);
    bAlt = false;
  }
}

}  // namespace qmtest
