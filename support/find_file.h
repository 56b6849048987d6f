#pragma once
// A directory search that skips "." and ".." and filters entries by their
// attributes, plus the look-ups built on it.
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "support/path_names.h"

class cFindFile {
public:
    cFindFile() = default;
    cFindFile(const cFindFile&) = delete;
    cFindFile& operator=(const cFindFile&) = delete;
    ~cFindFile() { Close(); }

    bool FindFirst(uint32_t attributeMask, const char* pattern);
    bool FindNext();
    void Close();

    char Name[PathBufferSize] = {};  // long name of the entry found, no directory part
    char ShortName[14] = {};         // its 8.3 name
    uint32_t Attributes = 0;
    uint32_t SizeLow = 0;
    uint32_t SizeHigh = 0;
    FILETIME CreationTime = {};
    FILETIME LastAccessTime = {};
    FILETIME LastWriteTime = {};

private:
    // Copies the current find record into the fields when it matches.
    bool TakeIfMatching();

    HANDLE SearchHandle = INVALID_HANDLE_VALUE;
    uint32_t AttributeMask = 0;
    WIN32_FIND_DATAA FindData = {};
};

// Whether path (without a trailing separator) names an existing directory.
bool IsExistingDirectory(const char* path);

// The long name (without directory) of the file that path names, into out;
// the path itself when it is not found. Returns whether it was found.
bool GetLongFileName(char* out, size_t outSize, const char* path);
