#pragma once
// Scrambling of the directory and of flagged objects with the header's
// 8-byte scramble spec, in the reading (unscramble) and writing (scramble)
// directions. Each direction is the exact inverse of the other.
#include <cstddef>
#include <cstdint>

#include "pak/pak_format.h"

void Unscramble(const uint8_t (&spec)[ScrambleSpecSize], uint8_t* buffer, size_t size);
void Scramble(const uint8_t (&spec)[ScrambleSpecSize], uint8_t* buffer, size_t size);

inline bool IsScrambling(const uint8_t (&spec)[ScrambleSpecSize])
{
    return spec[0] != ScrambleNone;
}
