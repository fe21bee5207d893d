// A tiny PNG writer (stored deflate blocks, no compression library) for saving frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/present/display.h"

std::vector<uint8_t> EncodePng(const cFrame& frame);
// Writes the frame as an RGB PNG at a native path; false when the file cannot be written.
bool SaveFramePng(const std::string& strNativePath, const cFrame& frame);

// The CRC-32 of PNG and zip over n bytes, continuing from crc.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0);
