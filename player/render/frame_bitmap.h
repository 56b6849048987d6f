#pragma once
// An off-screen picture for one frame: a 32-bit top-down DIB section,
// selected into a memory device context of its own, so that GDI+ draws
// into its pixels and GDI copies them to a window.
#include <windows.h>

#include <cstdint>

// A picture's sides lie within 1..MaxFrameSide pixels and its area within
// MaxFramePixels (256 MB of pixels).
constexpr int MaxFrameSide = 16384;
constexpr long long MaxFramePixels = 64ll << 20;

class cFrameBitmap {
public:
    cFrameBitmap() = default;
    ~cFrameBitmap();
    cFrameBitmap(const cFrameBitmap&) = delete;
    cFrameBitmap& operator=(const cFrameBitmap&) = delete;

    // Makes the picture width × height pixels (their content undefined).
    // False when it cannot be made (out of bounds, out of memory); the
    // picture is empty then.
    bool Resize(int width, int height);

    bool Empty() const { return Pixels == nullptr; }
    int Width() const { return PixelWidth; }
    int Height() const { return PixelHeight; }
    // Rows top-down, Width() pixels each, no padding; each pixel 0xRRGGBB
    // in its low three bytes (the top byte has no meaning).
    uint32_t* Row(int y) { return Pixels + static_cast<size_t>(y) * PixelWidth; }
    const uint32_t* Row(int y) const { return Pixels + static_cast<size_t>(y) * PixelWidth; }
    int Stride() const { return PixelWidth * 4; }
    // Sets every pixel to color.
    void Fill(uint32_t color);
    // A memory device context holding the picture; null when empty.
    HDC DC() const { return MemoryDC; }

private:
    void Release();

    HBITMAP Bitmap = nullptr;
    HGDIOBJ FormerBitmap = nullptr;
    HDC MemoryDC = nullptr;
    uint32_t* Pixels = nullptr;
    int PixelWidth = 0, PixelHeight = 0;
};
