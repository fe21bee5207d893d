// Standard MIDI files of format 0 or 1, read whole and merged into one time-ordered track: a
// format-0 image with every status byte written out and one end-of-track event at the end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/wintypes.h"

// A variable-length quantity (7 bits a byte, at most four bytes): the bytes read, 0 when the
// fourth byte still continues. The bounded form also gives 0 when the number runs past pEnd.
BYTE ReadVarLen(const BYTE* p, DWORD* pValue);
BYTE ReadVarLen(const BYTE* p, const BYTE* pEnd, DWORD* pValue);
// Writes 1 to 4 bytes; a value of 0x10000000 or more writes nothing and returns 0.
BYTE WriteVarLen(BYTE* pOut, DWORD dwValue);

// Offsets in the image.
constexpr size_t kMidiImageDivision = 12;
constexpr size_t kMidiImageTrackLength = 18;
constexpr size_t kMidiImageEvents = 22;

// The longest system-exclusive message a stream buffer can carry.
constexpr DWORD kMidiMaxSysEx = 23988;

class cMidiData {
 public:
  explicit cMidiData(const char* szFile);
  virtual ~cMidiData() = default;
  cMidiData(const cMidiData&) = delete;
  cMidiData& operator=(const cMidiData&) = delete;

  void Create(const char* szFile);
  // Checks the header and converts; the image, or an empty one after reporting why.
  std::vector<BYTE> Init(const BYTE* pFile, size_t nSize);

  bool HasImage() const { return !m_vecImage.empty(); }
  const std::vector<BYTE>& Image() const { return m_vecImage; }
  const std::string& FileName() const { return m_strFile; }

 protected:
  std::vector<BYTE> m_vecImage;  // empty when the file could not be read or failed the checks
  std::string m_strFile;
};
