#pragma once
// The picture of one frame in memory: 32-bit pixels, rows top down, as the
// renderer draws them and as a 32-bit top-down device-independent bitmap
// holds them, so that a window shows them without conversion.
#include <cstddef>
#include <cstdint>
#include <vector>

// A picture's sides lie within 1..MaxFrameSide pixels and its area within
// MaxFramePixels (256 MB of pixels).
constexpr int MaxFrameSide = 16384;
constexpr long long MaxFramePixels = 64ll << 20;

class cFrameBuffer {
public:
    // Makes the picture width × height pixels (their content undefined).
    // False when it cannot be made (out of bounds, out of memory); the
    // picture is empty then.
    bool Resize(int width, int height);

    bool Empty() const { return Pixels.empty(); }
    int Width() const { return PixelWidth; }
    int Height() const { return PixelHeight; }
    // Rows top-down, Width() pixels each, no padding; each pixel 0xAARRGGBB
    // (in memory blue, green, red, alpha), alpha premultiplied.
    uint32_t* Row(int y) { return Pixels.data() + static_cast<size_t>(y) * PixelWidth; }
    const uint32_t* Row(int y) const { return Pixels.data() + static_cast<size_t>(y) * PixelWidth; }
    int Stride() const { return PixelWidth * 4; }

private:
    std::vector<uint32_t> Pixels;
    int PixelWidth = 0, PixelHeight = 0;
};
