#pragma once
// A record's reference to a "PSTR" text object, as held in memory: the id
// from the stored record and, once resolved with cPakFile::GetText, the
// loaded text (null for a negative id). The text belongs to the record's
// owner, who gives it back with cPakFile::Free.
#include <cstdint>

#include "pak/pak_format.h"

struct TextRef {
    int32_t Id = NoId;
    char* Text = nullptr;
};
