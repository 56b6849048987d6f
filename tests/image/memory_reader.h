#pragma once
// A picture reader over bytes in memory.
#include <cstring>
#include <string>

#include "image/byte_reader.h"
#include "support/runtime_error.h"

constexpr const char* MemoryReaderEndText = "end of memory picture";

class cMemoryReader : public cByteReader {
public:
    explicit cMemoryReader(const std::string& bytes) : Bytes(bytes) {}

    void Read(void* buffer, uint32_t count) override
    {
        if (count > Remaining())
            FailEndOfFile();
        memcpy(buffer, Bytes.data() + Position, count);
        Position += count;
    }

    uint64_t Remaining() override { return Bytes.size() - Position; }

    [[noreturn]] void FailEndOfFile() override { throw cRuntimeError(MemoryReaderEndText); }

private:
    const std::string& Bytes;
    size_t Position = 0;
};
