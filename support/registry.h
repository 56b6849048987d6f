#pragma once
// One open registry key, with 8-bit names and data. Never throws: every
// operation reports success through its result or falls back to a default.
// Destruction does not close the key: users call Close themselves.
#include <windows.h>

#include <cstdint>

class cRegistry {
public:
    // Key paths have at most this many characters; longer ones are refused.
    static constexpr size_t MaxKeyPath = 255;

    bool Open(HKEY root, const char* path);
    bool Create(HKEY root, const char* path);
    void Close();

    // The value's 32-bit data, or fallback when there is no key, no such
    // value, or more than 4 bytes of data. Shorter data is zero-extended.
    int32_t ReadInt(const char* name, int32_t fallback);

    // Reads a value into buffer (bufferSize bytes), always terminated inside
    // it. Returns the bytes stored, terminator included. A missing value or
    // one that does not fit copies fallback into the buffer (cut to fit)
    // and returns 0; without an open key the buffer is left as it was.
    uint32_t ReadString(const char* name, const char* fallback, uint32_t bufferSize, char* buffer);

    bool WriteInt(const char* name, int32_t value);

private:
    HKEY Key = nullptr;
};
