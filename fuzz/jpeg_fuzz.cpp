// Decodes a JPEG file from memory through the stdio data source, as the
// picture loader does with a file: header checks, colour conversion and
// the bottom-up rows, including decoding that fails part way.
#include <cstdint>
#include <cstdio>

#include "image/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The stream is opened for reading only: the bytes are never written.
    FILE* stream = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (stream == nullptr)
        return 0;
    cBitmap bitmap;
    bitmap.DecodeJpeg(stream);
    bitmap.FreePixels();
    fclose(stream);
    return 0;
}
