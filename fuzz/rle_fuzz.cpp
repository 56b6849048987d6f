// Expands run-length data into rows of a small picture. Input layout:
//   byte 0   bit 0 set: RLE4, clear: RLE8
//   byte 1   width - 1 (1 to 256 pixels)
//   byte 2   height - 1 (1 to 256 rows)
//   rest     the run-length data
// The rows are a heap block of exactly their size, and libFuzzer hands over
// the input in one of exactly its size, so the sanitizer sees any access
// outside either.
#include <cstdint>
#include <vector>

#include "image/bitmap.h"
#include "image/rle.h"
#include "support/runtime_error.h"

constexpr size_t RleFuzzHeaderSize = 3;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < RleFuzzHeaderSize)
        return 0;
    bool rle4 = (data[0] & 1) != 0;
    uint32_t width = data[1] + 1u;
    uint32_t height = data[2] + 1u;
    uint32_t rowBytes = cBitmap::RowBytesFor(width, rle4 ? 4 : 8);
    std::vector<uint8_t> rows(size_t{rowBytes} * height);
    const uint8_t* encoded = data + RleFuzzHeaderSize;
    size_t encodedSize = size - RleFuzzHeaderSize;
    sRleTarget target{rows.data(), rowBytes, height};
    try {
        if (rle4)
            ExpandRle4Data(encoded, encodedSize, target);
        else
            ExpandRle8Data(encoded, encodedSize, target);
    } catch (const cRuntimeError&) {
    }
    return 0;
}
