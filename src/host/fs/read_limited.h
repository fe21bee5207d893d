// Reading a whole file that has a size of its own kind: a file over the limit is refused before
// it is read into memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads a whole file of at most nMaxBytes; false when it cannot be opened or read, or is longer
// (out is then empty).
bool ReadFileLimited(const std::string& nativePath, std::vector<uint8_t>& out, size_t nMaxBytes);
