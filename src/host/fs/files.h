// File names and whole files. Inside the system a path is in Windows form: CP932 bytes,
// backslashes, relative to the project folder. Every open and probe goes through NativePath.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The native (UTF-8, '/') path of a Windows-form path.
std::string NativePath(std::string_view winPath);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileWhole(const std::string& nativePath, std::vector<uint8_t>& out);

// Writes a whole file: a temp file in the same folder, every write checked, then rename.
// On failure the old file is untouched and false is returned.
bool WriteFileWhole(const std::string& nativePath, std::span<const uint8_t> bytes);

// The Windows form (CP932, backslashes) of a native path, for paths that enter from outside.
std::string WindowsPath(std::string_view nativePath);

// Whether a file or folder exists at a Windows-form path.
bool PathExists(std::string_view winPath);

// The current folder as a native path; empty when it cannot be read.
std::string CurrentDirectory();
