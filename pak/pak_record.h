#pragma once
// Loading and storing the fixed-size records of the package's record
// objects (saver and settings descriptions, movie and picture records).
#include <cstddef>
#include <cstdint>

#include "pak/pak_file.h"

// Copies the stored record type/id into record (size bytes). A stored
// object shorter than the record is a damaged package.
void LoadRecord(cPakFile& pak, uint32_t type, int32_t id, void* record, size_t size);

// LoadRecord, and when the stored object is long enough, the extension of
// extensionSize bytes that follows the record. Returns whether it was there;
// without it the extension is left as it is.
bool LoadExtendedRecord(cPakFile& pak, uint32_t type, int32_t id, void* record, size_t size, void* extension,
                        size_t extensionSize);

// Stores record (its text slots zero) under type and id and returns the id
// it was stored under.
int32_t StoreRecord(cPakFile& pak, uint32_t type, int32_t id, const void* record, size_t size);

// Loads each reference's text; on failure the texts loaded so far are
// given back before the error propagates.
void LoadTexts(cPakFile& pak, TextRef* references, size_t count);

// Gives back the texts of count references.
void FreeTexts(TextRef* references, size_t count);

// A reference's text, or the empty text when it has none.
inline const char* TextOf(const TextRef& reference)
{
    return reference.Text != nullptr ? reference.Text : "";
}
