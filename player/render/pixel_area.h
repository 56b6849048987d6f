#pragma once
// A rectangle of 32-bit premultiplied pixels (0xAARRGGBB) in memory, as
// filters and blending work on them: rows top down, Stride pixels apart.
#include <cstddef>
#include <cstdint>

struct sPixelArea {
    uint32_t* Pixels = nullptr;
    int Width = 0, Height = 0;
    size_t Stride = 0;  // pixels from one row to the next

    uint32_t* Row(int y) const { return Pixels + static_cast<size_t>(y) * Stride; }
    uint32_t& At(int x, int y) const { return Row(y)[x]; }
    bool Empty() const { return Width <= 0 || Height <= 0; }
};
