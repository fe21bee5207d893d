/*
 * Checks packed short messages and SysEx byte strings before they reach the synthesiser.
 */
#include "host/midi/midi_message.h"

bool IsChannelMessage(uint32_t dwMsg) {
  const uint32_t nStatus = dwMsg & 0xFF;
  if (nStatus < 0x80 || nStatus >= 0xF0) return false;
  const bool bOneData = nStatus >= 0xC0 && nStatus <= 0xDF;
  // 0x8000 is the top bit of data byte 1 and 0x800000 that of byte 2, so note-on 0x00403C90
  // passes.
  const uint32_t dwDataBits = bOneData ? 0x8000u : 0x808000u;
  return (dwMsg & dwDataBits) == 0;
}

bool IsSysExMessage(const uint8_t* pData, size_t nLen) {
  if (!pData || nLen == 0 || pData[0] != 0xF0) return false;
  if (pData[nLen - 1] == 0xF7) --nLen;
  for (size_t i = 1; i < nLen; ++i)
    if (pData[i] & 0x80) return false;
  return true;
}
