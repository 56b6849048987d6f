#pragma once
// Expansion of run-length encoded bitmap data (BI_RLE8 and BI_RLE4) into
// bottom-up rows. Every read stays inside the data and every write inside
// the rows; data that would leave them fails with the invalid-format error.
#include <cstddef>
#include <cstdint>

struct sRleTarget {
    uint8_t* Rows;      // rowBytes x height bytes, cleared by the caller
    uint32_t RowBytes;
    uint32_t Height;
};

void ExpandRle8Data(const uint8_t* data, size_t size, const sRleTarget& target);
void ExpandRle4Data(const uint8_t* data, size_t size, const sRleTarget& target);
