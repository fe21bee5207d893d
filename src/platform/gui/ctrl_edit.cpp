/*
 * Keeps an edit control's text within a number of lines and characters per line, counting a
 * double-byte pair as one character when m_bDBCS is set. Init copies the bound string into the
 * window and runs OnChange once with m_bInitialising set. The dialog then calls OnChange on each
 * EN_UPDATE. OnChange reads the window text, cuts over-long lines, reverts to m_strCopy when the
 * line count grows too large, writes the result back and moves the selection to match. m_strCopy
 * always holds the last text written, which is the baseline for every revert.
 */
#include "platform/gui/ctrl_edit.h"

#include "base/dialog_text.h"
#include "base/util.h"
#include "host/input/key_state.h"
#include "host/input/vk_codes.h"
#include "platform/gui/dlg.h"

namespace {

const std::string CRLF = "\r\n";

// The start of the character that contains byte nPos (so a cut never splits a double-byte one).
size_t CharStart(const std::string& s, size_t nPos) {
  size_t i = 0;
  while (i < nPos) {
    // Steps whole characters from the start: with a pair at bytes 0 and 1 and nPos 1, the first
    // step reaches 2, past 1, so the cut moves back to 0.
    size_t n = i + (IsDBCSPair(s.c_str() + i) ? 2 : 1);
    if (n > nPos) return i;
    i = n;
  }
  return nPos;
}

// A lead byte left alone at the end by cutting byte by byte goes too.
void DropLoneLead(std::string& s) {
  // nLast ends at the start of the final character, so a trailing byte that does not form a pair
  // is the only one checked as a lead.
  size_t i = 0, nLast = 0;
  while (i < s.size()) {
    nLast = i;
    i += IsDBCSPair(s.c_str() + i) ? 2 : 1;
  }
  if (!s.empty() && nLast + 1 == s.size() && IsDBCSLeadByte932(static_cast<uint8_t>(s[nLast]))) s.pop_back();
}

}  // namespace

int EditLineCount(const std::string& strText) {
  if (strText.empty()) return 0;
  int n = 1;
  // "a\r\nb" has one break and gives 2; "a\r\n" also gives 2, its last line being empty.
  for (size_t k = strText.find(CRLF); k != std::string::npos; k = strText.find(CRLF, k + 2)) ++n;
  return n;
}

void EDITBIND::Set(int nCtrlID, std::string* pString, int nLength, BOOL bEnabled) {
  nID = static_cast<uint16_t>(nCtrlID);
  pBound = pString;
  // The character limit is one more than nLength; a disabled binding gets nPerLine 0, which Init
  // turns into 1024.
  nMaxChars = nLength + 1;
  nPerLine = bEnabled ? nLength : 0;
  nLines = 1;
  bDBCS = bEnabled;
}

int cCtrlEdit::Length(const std::string& strLine) const {
  return m_bDBCS ? CountChars(strLine.c_str()) : static_cast<int>(strLine.size());
}

void cCtrlEdit::Init(cDlg* pDlg, const EDITBIND* pBind) {
  m_nEditKind = 2;
  if (!pBind) return;
  Attach(pDlg, pBind->nID);
  m_pBound = pBind->pBound;
  // Zero fields of the binding take the defaults 4096, 1024 and 32.
  m_nMaxChars = pBind->nMaxChars ? pBind->nMaxChars : 4096;
  m_nPerLine = pBind->nPerLine ? pBind->nPerLine : 1024;
  m_nLines = pBind->nLines ? pBind->nLines : 32;
  m_bDBCS = pBind->bDBCS;
  for (int i = 0; i < 4; ++i) m_anExtra[i] = pBind->anExtra[i];
  std::string strStart = m_pBound ? *m_pBound : std::string();
  SetDlgItemString(m_hDlg, m_nID, strStart);
  // m_strCopy must hold the starting text before OnChange, which falls back to it when the text
  // has too many lines.
  m_strCopy = strStart;
  m_bInitialising = 1;
  OnChange();
  m_bInitialising = 0;
}

void cCtrlEdit::SetData() {
  if (m_pBound) SetDlgItemString(m_hDlg, m_nID, *m_pBound);
}

void cCtrlEdit::GetData() {
  if (!m_pBound || (m_pDlg && m_pDlg->m_bUpdating)) return;
  // ReadLimit allows twice the characters less one in bytes when double-byte counting is on.
  GetDlgItemString(m_hDlg, m_nID, *m_pBound, ReadLimit());
}

void cCtrlEdit::OnChange() {
  // m_bGuard stops a nested call while this one is still rewriting the window's text and
  // selection.
  if (m_bGuard) return;
  m_bGuard = 1;
  std::string text;
  GetDlgItemString(m_hDlg, m_nID, text, ReadLimit());
  DWORD dwStart = 0, dwEnd = 0;
  SendMessage(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
  m_nSelStart = static_cast<int32_t>(dwStart);
  m_nSelEnd = static_cast<int32_t>(dwEnd);
  size_t nStart = dwStart, nEnd = dwEnd;
  bool bSkipSel = false;

  if (m_nLines > 0 || m_nPerLine > 0) {
    bool bDone = false;
    // A line break removed with Backspace is put back when the line before it is already full.
    if ((GetAsyncKeyState(VK_BACK) & 0x8000) && nStart == nEnd && m_strCopy.size() == text.size() + 2 &&
        EditLineCount(text) < EditLineCount(m_strCopy)) {
      // The old text up to the caret, after its last break, is the line the deleted break would
      // have joined; when it is already full the old text comes back and the selection is left as
      // the window has it.
      std::string part = m_strCopy.substr(0, std::min(nStart, m_strCopy.size()));
      size_t k = part.rfind(CRLF);
      if (k != std::string::npos) part = part.substr(k + 2);
      if (Length(part) >= m_nPerLine) {
        text = m_strCopy;
        bDone = true;
        bSkipSel = true;
      }
    }
    if (!bDone) {
      // Lines longer than the limit are cut; the rest joins the next line.
      size_t nLineStart = 0;
      for (int nLine = 0; nLine < m_nLines; ++nLine) {
        size_t nLineEnd = text.find(CRLF, nLineStart);
        if (nLineEnd == std::string::npos) nLineEnd = text.size();
        std::string line = text.substr(nLineStart, nLineEnd - nLineStart);
        if (Length(line) > m_nPerLine) {
          // Bytes are removed from the end until the line fits; the cap of twice the limit covers
          // lines of double-byte pairs.
          int nMaxRemove = m_bDBCS ? 2 * m_nPerLine : m_nPerLine;
          for (int n = 0; n < nMaxRemove && !line.empty() && Length(line) > m_nPerLine; ++n) line.pop_back();
          // The break goes where the shortened line ends, moved back to a character start so no
          // pair is split.
          size_t nIns = nLineStart + CharStart(text.substr(nLineStart), line.size());
          text.insert(nIns, CRLF);
          if (nStart >= nIns) nStart += 2;
          if (nEnd >= nIns) nEnd += 2;
          // Dropping the next break joins the cut-off tail to the following line, so the line
          // count stays the same: with 3 per line, "abcde\r\nf" becomes "abc\r\nde\r\nf" and then
          // "abc\r\ndef".
          size_t k = text.find(CRLF, nIns + 2);
          if (k != std::string::npos) {
            text.erase(k, 2);
            if (nStart > k) nStart -= 2;
            if (nEnd > k) nEnd -= 2;
          }
          nLineStart = nIns + 2;
          continue;
        }
        // The last line, with no break after it, ends the scan.
        if (nLineEnd >= text.size()) break;
        nLineStart = nLineEnd + 2;
      }
      // More lines than allowed: back to the last good text.
      if (EditLineCount(text) > m_nLines) {
        text = m_strCopy;
        if (m_bInitialising) {
          // While initialising, m_strCopy is the bound starting text, so it is cut to one line's
          // length and a lone lead byte is dropped instead of reverting.
          int nMaxRemove = m_bDBCS ? 2 * m_nPerLine : m_nPerLine;
          for (int n = 0; n < nMaxRemove && !text.empty() && Length(text) > m_nPerLine; ++n) text.pop_back();
          DropLoneLead(text);
          bSkipSel = true;
        } else {
          nStart = dwStart;
          nEnd = dwEnd;
        }
      }
    }
    if (!bSkipSel) {
      // A position on the '\n' of a "\r\n" moves past it, so the caret never sits between the two
      // bytes.
      if (nStart < text.size() && text[nStart] == '\n') ++nStart;
      if (nEnd < text.size() && text[nEnd] == '\n') ++nEnd;
      nStart = std::min(nStart, text.size());
      nEnd = std::min(nEnd, text.size());
    }
  }
  SetDlgItemString(m_hDlg, m_nID, text);
  // During Init the selection is left alone and only the text is written.
  if (!m_bInitialising) {
    m_nSelStart = static_cast<int32_t>(nStart);
    m_nSelEnd = static_cast<int32_t>(nEnd);
    SendMessage(m_hWnd, EM_SETSEL, nStart, static_cast<LPARAM>(nEnd));
  }
  m_strCopy = text;
  m_bGuard = 0;
}
