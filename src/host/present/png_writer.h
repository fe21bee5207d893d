// A tiny PNG writer (stored deflate blocks, no compression library) for saving frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/present/display.h"

std::vector<uint8_t> EncodePng(const cFrame& frame);
// Writes the frame as an RGB PNG at a native path; false when the file cannot be written.
bool SaveFramePng(const std::string& strNativePath, const cFrame& frame);
