/*
 * Backs pixel blocks with malloc and free, Handle and Pixels holding the same pointer.
 */
#include <cstdlib>

#include "image/pixel_block.h"

bool ObtainPixelBlock(size_t size, sPixelBlock& block)
{
    block = sPixelBlock();
    // malloc(0) may return null, which would read as a failure.
    block.Pixels = static_cast<uint8_t*>(malloc(size == 0 ? 1 : size));
    block.Handle = block.Pixels;
    return block.Pixels != nullptr;
}

void ReleasePixelBlock(sPixelBlock& block)
{
    free(block.Pixels);
    block = sPixelBlock();
}
