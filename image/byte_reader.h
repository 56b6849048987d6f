#pragma once
// Sequential reads of a picture's bytes, from a file or from memory.
// Failures throw cRuntimeError.
#include <cstdint>

class cByteReader {
public:
    virtual ~cByteReader() = default;

    // Exactly count bytes, or a failure (the end-of-file text when they are
    // not all there).
    virtual void Read(void* buffer, uint32_t count) = 0;

    // The number of bytes left to read.
    virtual uint64_t Remaining() = 0;

    // Fails as a read past the end would.
    [[noreturn]] virtual void FailEndOfFile() = 0;
};
