#include "pak/pak_record.h"

#include <cstring>

#include "support/runtime_error.h"

void LoadRecord(cPakFile& pak, uint32_t type, int32_t id, void* record, size_t size)
{
    LoadExtendedRecord(pak, type, id, record, size, nullptr, 0);
}

bool LoadExtendedRecord(cPakFile& pak, uint32_t type, int32_t id, void* record, size_t size, void* extension,
                        size_t extensionSize)
{
    uint32_t stored = 0;
    uint8_t* bytes = pak.Get(type, id, stored);
    if (stored < size) {
        cPakFile::Free(bytes);
        throw cRuntimeError(CorruptPackageText(pak.Path));
    }
    memcpy(record, bytes, size);
    bool extended = extensionSize > 0 && stored >= size + extensionSize;
    if (extended)
        memcpy(extension, bytes + size, extensionSize);
    cPakFile::Free(bytes);
    return extended;
}

int32_t StoreRecord(cPakFile& pak, uint32_t type, int32_t id, const void* record, size_t size)
{
    return pak.Put(type, id, record, static_cast<uint32_t>(size), false, 0);
}

void LoadTexts(cPakFile& pak, TextRef* references, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        try {
            pak.GetText(references[i]);
        } catch (...) {
            FreeTexts(references, i);
            throw;
        }
    }
}

void FreeTexts(TextRef* references, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        cPakFile::Free(references[i].Text);
        references[i].Text = nullptr;
    }
}
