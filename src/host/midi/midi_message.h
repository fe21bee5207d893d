// The messages the synthesiser takes. A file may hold anything where a message belongs (real-time
// and other system statuses, status bytes where data bytes should be); the stream sends only these
// two forms on, and drops the rest.
#pragma once
#include <cstddef>
#include <cstdint>

// A channel message packed as a short message (status in the low byte, then the data bytes):
// status 80..EF with its one (C0..DF) or two data bytes each below 0x80.
bool IsChannelMessage(uint32_t dwMsg);
// A system-exclusive message: F0, data bytes below 0x80, and at most a closing F7.
bool IsSysExMessage(const uint8_t* pData, size_t nLen);
