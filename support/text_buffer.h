#pragma once
// Bounded copies into the system's fixed-size text buffers. The result is
// always terminated inside the buffer; the return value tells whether the
// whole text fitted (false means it was cut).
#include <cstddef>

bool CopyText(char* destination, size_t destinationSize, const char* source);
bool AppendText(char* destination, size_t destinationSize, const char* source);

template <size_t N>
bool CopyText(char (&destination)[N], const char* source)
{
    return CopyText(destination, N, source);
}

template <size_t N>
bool AppendText(char (&destination)[N], const char* source)
{
    return AppendText(destination, N, source);
}
