#pragma once
// Random-access reads of a package file, as the package reader needs them.
// The program reads from its file through cFile; tests and fuzzing read
// from memory. Failures throw cRuntimeError.
#include <cstdint>

class cPakSource {
public:
    virtual ~cPakSource() = default;

    virtual uint32_t Size() = 0;

    // Exactly count bytes from position, or a failure with the end-of-file
    // text when they are not all there.
    virtual void ReadAt(uint32_t position, void* buffer, uint32_t count) = 0;

    // Fails as a read past the end of the file would.
    [[noreturn]] virtual void FailEndOfFile() = 0;
};
