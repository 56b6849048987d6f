#pragma once
#include <cstddef>

// size bytes from the run-time heap, all zero, or null when the heap has no
// room. Released with free().
void* AllocZeroed(size_t size);
