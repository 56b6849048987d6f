#pragma once
// The step sizes of the movies' ADPCM and how each code moves the step
// index, for its decoder and for the encoder the tests write sounds with.
#include <cstdint>

constexpr int AdpcmMaxIndex = 88;

constexpr int32_t AdpcmStepSizes[AdpcmMaxIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How the step index moves for a code of bits (2 to 5) by its magnitude
// (the code without its sign bit).
inline int AdpcmIndexMove(unsigned bits, uint32_t magnitude)
{
    static const int8_t Moves2[] = {-1, 2};
    static const int8_t Moves3[] = {-1, -1, 2, 4};
    static const int8_t Moves4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
    static const int8_t Moves5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
    static const int8_t* const Moves[] = {Moves2, Moves3, Moves4, Moves5};
    return Moves[bits - 2][magnitude];
}
