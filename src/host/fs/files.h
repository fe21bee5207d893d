// File names and whole files. Inside the system a path is in Windows form: CP932 bytes,
// backslashes, relative to the project folder. Every open and probe goes through NativePath.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/wintypes.h"

// The native (UTF-8, '/') path of a Windows-form path. '\' and '/' separate components (a 0x5C that
// is the trail byte of a double-byte character does not). A component that is not there as spelled is
// matched without regard to letter case against its folder's entries; a name found nowhere keeps its
// spelling, so new files are created as spelled. An absolute path stays absolute.
std::string NativePath(std::string_view winPath);

// Reads a whole file; false when it cannot be opened or read.
bool ReadFileWhole(const std::string& nativePath, std::vector<uint8_t>& out);

// Writes a whole file: a temp file in the same folder, every write checked, then rename.
// On failure the old file is untouched, errno tells why, and false is returned.
bool WriteFileWhole(const std::string& nativePath, std::span<const uint8_t> bytes);
// Tests: from now on every WriteFileWhole fails in its write with nErrno (ENOSPC: a full disk);
// 0 writes again.
void HostFailFileWrites(int nErrno);
// The temp file WriteFileWhole writes first, beside the file it will replace: a hidden name with
// a suffix of its own that no listing shows and no file-name filter of a file can match.
std::string WholeFileTempPath(const std::string& nativePath);
// Whether a file name is such a temp file's; *pPid (when given) is then the writing process.
bool IsWholeFileTempName(std::string_view name, int* pPid);
// Removes the temp files whose writer is gone (a save cut off by a kill or a power cut) from a
// folder and the folders in it; the number removed.
int RemoveStaleTempFiles(std::string_view winFolder);

// The Windows form (CP932, backslashes) of a native path, for paths that enter from outside.
std::string WindowsPath(std::string_view nativePath);

// Whether a file or folder exists at a Windows-form path.
bool PathExists(std::string_view winPath);
// Whether a folder exists there.
bool PathIsDirectory(std::string_view winPath);

// The current folder as a native path; empty when it cannot be read.
std::string CurrentDirectory();

// Creates one folder, named as spelled; FALSE when it exists already or cannot be made.
BOOL CreateFolder(std::string_view winPath);

// Copies the folder winSrc with everything in it as the new folder winDst. The copy is made under a
// temporary name beside winDst and renamed when complete, so a failed copy leaves nothing behind.
// False when winDst exists, winSrc is not a folder, or anything fails.
bool CopyTree(std::string_view winSrc, std::string_view winDst);

// Removes a file or a folder with everything in it; false when something could not be removed.
bool RemoveTree(std::string_view winPath);

// Renames the file or folder at winPath to the first free name of winPath + suffix, then
// winPath + suffix + "2", "3" ... up to "99", never over anything already there. The new path in
// Windows form; empty (errno telling why) when nothing was moved.
std::string MoveAside(std::string_view winPath, std::string_view suffix);

struct FOLDERENTRY {
  std::string strName;  // Windows form (CP932)
  bool bDirectory = false;
};
// The entries of a folder (without "." and ".." and the temp files of saves), sorted by name;
// empty when it cannot be read.
std::vector<FOLDERENTRY> ListFolder(std::string_view winPath);

// Forgets the cached folder listings used for the letter-case match.
void InvalidatePathCache();
