#pragma once
// The picture reader's view of a file opened with cFile.
#include "image/byte_reader.h"
#include "support/file.h"

class cFileByteReader : public cByteReader {
public:
    explicit cFileByteReader(cFile& file) : File(file) {}

    void Read(void* buffer, uint32_t count) override { File.Read(buffer, count); }
    uint64_t Remaining() override;
    [[noreturn]] void FailEndOfFile() override;

private:
    cFile& File;
};
