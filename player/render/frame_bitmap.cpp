#include "player/render/frame_bitmap.h"

#include <algorithm>

cFrameBitmap::~cFrameBitmap()
{
    Release();
}

bool cFrameBitmap::Resize(int width, int height)
{
    if (width == PixelWidth && height == PixelHeight && !Empty())
        return true;
    Release();
    if (width < 1 || height < 1 || width > MaxFrameSide || height > MaxFrameSide ||
        static_cast<long long>(width) * height > MaxFramePixels)
        return false;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    MemoryDC = CreateCompatibleDC(nullptr);
    if (Bitmap == nullptr || bits == nullptr || MemoryDC == nullptr) {
        Release();
        return false;
    }
    FormerBitmap = SelectObject(MemoryDC, Bitmap);
    Pixels = static_cast<uint32_t*>(bits);
    PixelWidth = width;
    PixelHeight = height;
    return true;
}

void cFrameBitmap::Fill(uint32_t color)
{
    std::fill_n(Pixels, static_cast<size_t>(PixelWidth) * PixelHeight, color);
}

void cFrameBitmap::Release()
{
    if (MemoryDC != nullptr) {
        if (FormerBitmap != nullptr)
            SelectObject(MemoryDC, FormerBitmap);
        DeleteDC(MemoryDC);
    }
    if (Bitmap != nullptr)
        DeleteObject(Bitmap);
    Bitmap = nullptr;
    FormerBitmap = nullptr;
    MemoryDC = nullptr;
    Pixels = nullptr;
    PixelWidth = PixelHeight = 0;
}
