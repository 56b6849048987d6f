#include "support/alloc_zeroed.h"

#include <cstdlib>

void* AllocZeroed(size_t size)
{
    return calloc(size == 0 ? 1 : size, 1);
}
