#include "support/text_buffer.h"

#include <cstring>

bool CopyText(char* destination, size_t destinationSize, const char* source)
{
    if (destinationSize == 0)
        return source[0] == '\0';
    size_t length = strnlen(source, destinationSize);
    bool fits = length < destinationSize;
    if (!fits)
        length = destinationSize - 1;
    memcpy(destination, source, length);
    destination[length] = '\0';
    return fits;
}

bool AppendText(char* destination, size_t destinationSize, const char* source)
{
    size_t used = strnlen(destination, destinationSize);
    if (used == destinationSize)
        return false;
    return CopyText(destination + used, destinationSize - used, source);
}
