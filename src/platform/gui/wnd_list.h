// The owner list: windows and controls that a modal dialog may hide or disable while it runs.
#pragma once
#include <list>

#include "host/wintypes.h"

class cWnd;
class cCtrl;

class cWndList {
 public:
  void ShowAll(BOOL bShow);
  void EnableAll(BOOL bEnable);

  std::list<cWnd*> m_lstWnd;
  std::list<cCtrl*> m_lstCtrl;
};

extern cWndList g_WndList;
