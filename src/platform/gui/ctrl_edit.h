// The edit control bound to a string: keeps its text within a number of lines and a number of
// characters per line, a double-byte character counting as one when asked.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/ctrl.h"

struct EDITBIND {
  uint16_t nID = 0;
  std::string* pBound = nullptr;
  int32_t nMaxChars = 0;  // 0: 4096
  int32_t nPerLine = 0;   // 0: 1024
  int32_t nLines = 0;     // 0: 32
  int32_t bDBCS = 0;
  int32_t anExtra[4] = {0, 0, 0, 0};

  // One line of nLength characters (double-byte counting on) when bEnabled, else no per-line limit.
  void Set(int nCtrlID, std::string* pString, int nLength, BOOL bEnabled);
};

// The step between the control base and the edit control; its value is only kept.
class cCtrlEditBase : public cCtrl {
 public:
  int32_t m_nEditKind = 0;
};

class cCtrlEdit : public cCtrlEditBase {
 public:
  cCtrlEdit() { m_nType = CTRL_EDIT; }
  void Init(cDlg* pDlg, const EDITBIND* pBind);
  void SetData() override;
  void GetData() override;
  void OnChange() override;

  std::string* m_pBound = nullptr;
  int32_t m_nMaxChars = 4096;
  int32_t m_bDBCS = 0;
  int32_t m_nPerLine = 1024;
  int32_t m_nLines = 32;
  int32_t m_bInitialising = 0;
  std::string m_strCopy;  // the text last written to the window
  int32_t m_nSelStart = 0, m_nSelEnd = 0;
  int32_t m_anExtra[4] = {0, 0, 0, 0};

 private:
  int ReadLimit() const { return m_bDBCS ? 2 * m_nMaxChars - 1 : m_nMaxChars; }
  int Length(const std::string& strLine) const;
};

// Lines of a text: 0 when empty, else one more than its line breaks ("\r\n").
int EditLineCount(const std::string& strText);
