#pragma once
// An open content package: a container of typed, numbered objects with a
// directory and a 144-byte header at the end of the file, either a file of
// its own or appended behind another file (the screen saver executable).
#include <windows.h>

#include <cstdint>
#include <string>

#include "pak/pak_index.h"
#include "pak/text_ref.h"
#include "support/file.h"

class cPakFile : public cPakIndex {
public:
    // Opens the package at path with the given access (GENERIC_READ to read
    // only; storing objects needs GENERIC_WRITE too). With existing false a
    // new empty package file is created there first, with scrambleSpec
    // (8 bytes, or null for none). Throws cRuntimeError on failure.
    cPakFile(const std::string& path, bool existing, const uint8_t* scrambleSpec = nullptr,
             DWORD access = GENERIC_READ);

    // Closes the package. A package opened for writing is compacted first
    // when it holds dead entries; one opened for reading only is never
    // written. Never fails.
    ~cPakFile();

    cPakFile(const cPakFile&) = delete;
    cPakFile& operator=(const cPakFile&) = delete;

    // The object's bytes, unscrambled, in a new buffer that the caller gives
    // back with Free. One zero byte follows the size bytes.
    uint8_t* Get(uint32_t type, int32_t id, uint32_t& size);

    // Loads the referenced text into the reference (null for a negative id).
    void GetText(TextRef& reference);

    // Gives back the reference's text and puts a copy of text in its place;
    // a null text makes the reference refer to nothing (NoId).
    void SetText(TextRef& reference, const char* text);

    // The absolute file position of the object's first byte, or 0.
    uint32_t Position(uint32_t type, int32_t id) const;

    // Writes the object's bytes at the current position of file.
    void CopyTo(uint32_t type, int32_t id, cFile& file);

    // Gives back a buffer from Get or GetText.
    static void Free(void* buffer);

    // Stores an object and returns its id. id NoId chooses a new id; size 0
    // stores the NUL-terminated text at data with its terminator.
    int32_t Put(uint32_t type, int32_t id, const void* data, uint32_t size, bool scramble = false,
                uint16_t attribute = 0);

    // Writes a new, empty package file at path.
    static void CreateEmpty(const std::string& path, const uint8_t* scrambleSpec);

    // Appends an empty, unscrambled package behind the existing file at
    // path (a program), so that the package begins at the file's old end.
    static void AppendEmpty(const std::string& path);

private:
    // Rewrites the package without the bytes of its dead entries, replacing
    // the file in one step; on failure the package file stays as it was.
    void Compact();

    cFile File;
    bool Writable;
};

// Moves from to to, replacing an existing file in one step. 0 on success,
// otherwise the error code.
uint32_t RenameFile(const std::string& from, const std::string& to);
