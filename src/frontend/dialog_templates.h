// The dialog templates of the game: name entry (102), start dialog (103) and file host (104).
#pragma once

constexpr int IDD_NAMEINPUT = 102;
constexpr int IDD_BOOT = 103;
constexpr int IDD_FILE = 104;

// Registers the three templates with the dialog toolkit (once; later calls do nothing).
void RegisterDialogTemplates();
