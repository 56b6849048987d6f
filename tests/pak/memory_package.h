#pragma once
// Packages built in memory for the core tests and the fuzz target, and a
// package source that reads from memory.
#include <cstring>
#include <string>
#include <vector>

#include "pak/pak_index.h"
#include "pak/pak_scramble.h"
#include "support/runtime_error.h"

constexpr const char* MemoryEndOfFileText = "end of memory image";

class cMemorySource : public cPakSource {
public:
    explicit cMemorySource(const std::string& bytes) : Bytes(bytes) {}

    uint32_t Size() override { return static_cast<uint32_t>(Bytes.size()); }

    void ReadAt(uint32_t position, void* buffer, uint32_t count) override
    {
        if (uint64_t{position} + count > Bytes.size())
            FailEndOfFile();
        memcpy(buffer, Bytes.data() + position, count);
    }

    [[noreturn]] void FailEndOfFile() override { throw cRuntimeError(MemoryEndOfFileText); }

private:
    const std::string& Bytes;
};

struct sTestObject {
    uint32_t Type;
    int32_t Id;
    std::string Bytes;
    bool Deleted = false;
    bool Scrambled = false;
};

// A package image: host bytes (base of them), the objects in order, the
// directory and the header, laid out as the package writer lays them out.
inline std::string BuildPackageImage(const std::vector<sTestObject>& objects, const std::string& host = "",
                                     const uint8_t* scrambleSpec = nullptr)
{
    cPakIndex index;
    index.InitEmpty(scrambleSpec);
    index.Header.Base = static_cast<uint32_t>(host.size());
    std::string data;
    for (const sTestObject& object : objects) {
        index.GrowDirectory();
        uint32_t slot = index.Count() - 1;
        index.FillEntry(slot, object.Type, object.Id, static_cast<uint32_t>(data.size()),
                        static_cast<uint32_t>(object.Bytes.size()), object.Scrambled, 0);
        index.Entry(slot).Deleted = object.Deleted ? 1 : 0;
        std::string stored = object.Bytes;
        if (index.Entry(slot).Scrambled)
            Scramble(index.Header.ScrambleSpec, reinterpret_cast<uint8_t*>(&stored[0]), stored.size());
        data += stored;
    }
    index.ComputeDataEnd();
    std::vector<uint8_t> directory = index.DirectoryForWriting();
    return host + data + std::string(directory.begin(), directory.end()) +
           std::string(reinterpret_cast<const char*>(&index.Header), sizeof(PakHeader));
}

// The header at the end of a package image, for patching.
inline PakHeader& HeaderOf(std::string& image)
{
    return *reinterpret_cast<PakHeader*>(&image[image.size() - sizeof(PakHeader)]);
}

// The fixed start of the (unscrambled) directory of a package image.
inline PakDirectory& DirectoryOf(std::string& image)
{
    PakHeader& header = HeaderOf(image);
    return *reinterpret_cast<PakDirectory*>(&image[header.Base + header.DataEnd]);
}
