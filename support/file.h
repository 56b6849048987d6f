#pragma once
// Owner of one Windows file handle. Every operation does exactly what was
// asked or throws cRuntimeError with the system's text for the cause.
// Destruction does not close the handle: the owner calls Close on every path.
#include <windows.h>

#include <cstdint>
#include <string>

class cFile {
public:
    // OPEN_EXISTING with random-access caching. Fails with the system's
    // text, a blank and the path.
    void Open(const char* path, DWORD access, DWORD share);
    void Open(const std::string& path, DWORD access, DWORD share) { Open(path.c_str(), access, share); }

    // A new file, or an existing one emptied, open for reading and writing.
    void Create(const char* path, DWORD attributes, DWORD share);
    void Create(const std::string& path, DWORD attributes, DWORD share) { Create(path.c_str(), attributes, share); }

    // Closes the handle if one is open; never fails.
    void Close();

    // Reads exactly count bytes; fewer is a failure (the end-of-file text
    // when Windows gave no other reason).
    void Read(void* buffer, uint32_t count);

    // Writes exactly count bytes; fewer is a failure.
    void Write(const void* buffer, uint32_t count);

    // Moves the file pointer (32-bit positions only); returns the new position.
    uint32_t Seek(uint32_t distance, DWORD origin = FILE_BEGIN);

    // The file ends at the current position.
    void SetEnd();

    // The low 32 bits of the file's size.
    uint32_t Size();

    bool IsOpen() const { return Handle != INVALID_HANDLE_VALUE; }

    // The Windows handle, for calls this class does not wrap.
    HANDLE NativeHandle() const { return Handle; }

private:
    HANDLE Handle = INVALID_HANDLE_VALUE;
};

// Copies count bytes from the current position of source to the current
// position of destination through one buffer of min(count, 8192) bytes.
void CopyBytes(cFile& source, cFile& destination, uint32_t count);
