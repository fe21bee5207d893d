// Message boxes. Until the in-window dialogs exist, and always when headless, a box writes its
// text to stderr and takes its answer from the responder (tests script it).
#pragma once
#include <functional>
#include <string>

#include "host/wintypes.h"

using MESSAGEBOXRESPONDER = std::function<int(const std::string& strText, const std::string& strCaption, UINT uType)>;

// Text and caption are CP932.
int HostMessageBox(const char* szText, const char* szCaption, UINT uType);
// Installs a responder; an empty one restores the default: with nobody to answer, a box takes its
// default button (MB_DEFBUTTON2 and 3 name the second and third; else the first), which a box
// whose first answer would destroy something sets to its safe one.
void SetMessageBoxResponder(MESSAGEBOXRESPONDER fn);
// The answer of the style's default button.
int HostBoxDefaultButton(UINT uType);
// Writes a box's caption and text (CP932) to stderr as one line, as a box nobody sees is written.
void HostEchoMessageBox(const char* szText, const char* szCaption);
// Whether boxes are answered without a person (no window to show them in, no screen, or a
// responder); such boxes always write their caption and text to stderr.
bool HostMessageBoxIsHeadless();
// The in-window presenter installs itself here when a window exists.
void SetMessageBoxPresenter(MESSAGEBOXRESPONDER fn);
