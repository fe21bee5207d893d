/*
 * Registers thread suspend and resume as the modal gates and installs the message-box presenter
 * only when dialogs are not headless.
 */
#include "platform/gui/dialog_services.h"

#include "base/thread.h"
#include "host/dialog/dlg_screen.h"
#include "host/dialog/message_box_window.h"

void InstallDialogServices() {
  HostSetDialogModalGates(SuspendWorkerThreads, ResumeWorkerThreads);
  if (!HostDialogHeadless()) HostInstallMessageBoxPresenter();
}
