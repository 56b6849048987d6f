// Opens a package from memory and works on everything it claims to hold:
// header and directory checks, unscrambling, lookups, object reads, and the
// in-memory side of storing and purging.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/pak/memory_package.h"

namespace {

void Exercise(cPakIndex& index, cMemorySource& source)
{
    for (uint32_t i = 0; i < index.Count(); ++i) {
        const PakEntry entry = index.Entry(i);
        index.Find(entry.Type, entry.Id);
        index.CountOfType(entry.Type);
        try {
            index.NewId(entry.Type);
            uint32_t size = 0;
            free(index.ReadObject(source, i, size));
        } catch (const cRuntimeError&) {
        }
    }
    try {
        index.DirectoryForWriting();
        index.ComputeDataEnd();
        sPakSlotChoice choice = index.ChooseSlot(PakTypes::Text, 1, 16);
        if (choice.Index < 0)
            index.GrowDirectory();
        index.Purge();
    } catch (const cRuntimeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    cMemorySource source(bytes);
    cPakIndex index;
    try {
        index.Load(source, "fuzz.pak");
    } catch (const cRuntimeError&) {
        return 0;
    }
    Exercise(index, source);
    return 0;
}
