#include "player/render/frame_buffer.h"

#include <new>

bool cFrameBuffer::Resize(int width, int height)
{
    if (width == PixelWidth && height == PixelHeight && !Empty())
        return true;
    Pixels.clear();
    PixelWidth = PixelHeight = 0;
    if (width < 1 || height < 1 || width > MaxFrameSide || height > MaxFrameSide ||
        static_cast<long long>(width) * height > MaxFramePixels)
        return false;
    try {
        Pixels.assign(static_cast<size_t>(width) * height, 0);
    } catch (const std::bad_alloc&) {
        Pixels = std::vector<uint32_t>();
        return false;
    }
    PixelWidth = width;
    PixelHeight = height;
    return true;
}
