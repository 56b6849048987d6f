#pragma once
// The package reader's view of a package file opened with cFile.
#include "pak/pak_source.h"
#include "support/file.h"

class cPakFileSource : public cPakSource {
public:
    explicit cPakFileSource(cFile& file) : File(file) {}

    uint32_t Size() override;
    void ReadAt(uint32_t position, void* buffer, uint32_t count) override;
    [[noreturn]] void FailEndOfFile() override;

private:
    cFile& File;
};
