// Message boxes drawn as toolkit dialogs: the text, an icon-less frame and the buttons of the
// style (OK; OK and Cancel; Yes and No; Yes, No and Cancel).
#pragma once
#include <string>

#include "host/wintypes.h"

// Shows a box on the calling (UI) thread and returns the button chosen; Escape and closing give
// Cancel when the box has one, OK for a lone OK, else No.
int HostShowMessageBoxInWindow(const std::string& strText, const std::string& strCaption, UINT uType);

// Installs the in-window boxes as the message-box presenter; call on the UI thread once a window
// exists. Boxes asked for on other threads are sent to the UI thread; once shutdown has begun they
// answer as closed.
void HostInstallMessageBoxPresenter();
