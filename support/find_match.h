#pragma once
// The rule by which a directory search accepts an entry.
#include <cstdint>

constexpr uint32_t AttributeDirectory = 0x10;
constexpr uint32_t AttributeNormal = 0x80;

// An entry matches when it is neither "." nor "..", the mask is not 0, and
// the mask shares a bit with the entry's attributes, or the mask holds the
// normal-file bit and the entry has no attributes at all.
bool FindEntryMatches(uint32_t mask, const char* name, uint32_t attributes);
