#pragma once
// Script numbers (doubles) as the integers of C++. A plain cast of a number
// outside the integer type's range (NaN and the infinities included) is
// undefined, so every number a script gave, or one worked out from it,
// becomes an integer through these, by the reference player's rule: NaN
// and the infinities make 0; then either
//   - NumberToUint32 / NumberToInt32 wrap modulo 2^32 (ECMAScript's
//     ToUint32 and ToInt32), for the bit operations and the arguments the
//     reference wraps so, or
//   - ClampToInteger truncates toward zero and holds the result within a
//     range, for indexes, counts, lengths and sizes.
// NumberToInt32OrLowest is the third rule, the processor's own conversion
// that the reference uses in a few places: NaN, the infinities and every
// number beyond 32 bits make the lowest 32-bit integer.
#include <cmath>
#include <cstdint>
#include <limits>

inline uint32_t NumberToUint32(double number)
{
    constexpr double TwoTo32 = 4294967296.0;
    if (!std::isfinite(number))
        return 0;
    double wrapped = std::fmod(std::trunc(number), TwoTo32);
    return static_cast<uint32_t>(wrapped < 0 ? wrapped + TwoTo32 : wrapped);
}

inline int32_t NumberToInt32(double number)
{
    // Two's complement: the upper half of the unsigned range is negative.
    return static_cast<int32_t>(NumberToUint32(number));
}

inline int32_t NumberToInt32OrLowest(double number)
{
    constexpr double Low = -2147483648.0, High = 2147483647.0;
    return number >= Low && number <= High ? static_cast<int32_t>(number) : std::numeric_limits<int32_t>::min();
}

// number as a tInteger from low to high; 0 (or the end of the range nearer
// to it) for NaN and the infinities.
template <typename tInteger>
tInteger ClampToInteger(double number, tInteger low = std::numeric_limits<tInteger>::lowest(),
                        tInteger high = std::numeric_limits<tInteger>::max())
{
    static_assert(std::numeric_limits<tInteger>::is_integer, "ClampToInteger makes integers");
    double whole = std::isfinite(number) ? std::trunc(number) : 0;
    if (whole <= static_cast<double>(low))
        return low;
    if (whole >= static_cast<double>(high))
        return high;
    return static_cast<tInteger>(whole);
}
