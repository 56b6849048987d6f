// Reads a Windows bitmap file from memory: headers, colour table, plain
// rows and run-length data. A failed read must leave no pixel block behind.
#include <cstdint>
#include <string>

#include "image/bitmap.h"
#include "support/runtime_error.h"
#include "tests/image/memory_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    cMemoryReader reader(bytes);
    cBitmap bitmap;
    try {
        bitmap.ReadBmp(reader);
    } catch (const cRuntimeError&) {
    }
    bitmap.FreePixels();
    return 0;
}
