/*
 * A block is handed over only when GlobalAlloc and GlobalLock both succeed; a failed lock frees
 * the memory first.
 */
#include <windows.h>

#include "image/pixel_block.h"

bool ObtainPixelBlock(size_t size, sPixelBlock& block)
{
    block = sPixelBlock();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr)
        return false;
    void* pixels = GlobalLock(memory);
    if (pixels == nullptr) {
        GlobalFree(memory);
        return false;
    }
    block.Handle = memory;
    block.Pixels = static_cast<uint8_t*>(pixels);
    return true;
}

void ReleasePixelBlock(sPixelBlock& block)
{
    if (block.Pixels == nullptr)
        return;
    // Both calls need the handle, so the block is emptied last.
    GlobalUnlock(block.Handle);
    GlobalFree(block.Handle);
    block = sPixelBlock();
}
