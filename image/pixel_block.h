#pragma once
// The memory that holds a bitmap's pixel rows. Under Windows a moveable
// global memory block, locked for its whole life; in the native build
// (tests and fuzzing) plain heap memory.
#include <cstddef>
#include <cstdint>

struct sPixelBlock {
    void* Handle = nullptr;
    uint8_t* Pixels = nullptr;
};

// A block of size bytes, not cleared; false (and an empty block) when it
// cannot be obtained.
bool ObtainPixelBlock(size_t size, sPixelBlock& block);

// Releases a block obtained above; an empty block is left alone.
void ReleasePixelBlock(sPixelBlock& block);
