#pragma once
// zlib streams inside movie files: compressed movie bodies and the pixels
// of lossless bitmaps.
#include <cstddef>
#include <cstdint>
#include <vector>

// Inflates what the stream holds, up to limit bytes; a damaged or cut-off
// stream keeps what came out before the damage.
std::vector<uint8_t> Inflate(const uint8_t* data, size_t size, size_t limit);
