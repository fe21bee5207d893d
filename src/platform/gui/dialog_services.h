// Puts the dialog toolkit to work for the program: the worker threads wait at their gates while a
// modal dialog runs, and message boxes are drawn as dialogs. Start-up calls it on the UI thread
// once a window exists.
#pragma once

void InstallDialogServices();
