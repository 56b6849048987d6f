#include "pak/pak_scramble.h"

namespace {

enum class eDirection { Reading, Writing };

// Operation codes of the scramble spec.
constexpr uint8_t OpRotateLeftOnRead = 22;
constexpr uint8_t OpRotateRightOnRead = 38;
constexpr uint8_t OpExclusiveOr = 29;
constexpr uint8_t OpReverseBits = 61;
constexpr uint8_t OpSwapNibbles = 83;

uint8_t RotateLeft(uint8_t value, uint8_t by)
{
    by &= 7;
    return static_cast<uint8_t>((value << by) | (value >> ((8 - by) & 7)));
}

uint8_t RotateRight(uint8_t value, uint8_t by)
{
    return RotateLeft(value, static_cast<uint8_t>((8 - (by & 7)) & 7));
}

uint8_t ReverseBits(uint8_t value)
{
    uint8_t result = 0;
    for (int i = 0; i < 8; ++i)
        result = static_cast<uint8_t>(result | (((value >> i) & 1) << (7 - i)));
    return result;
}

uint8_t TransformByte(uint8_t value, uint8_t operation, uint8_t parameter, eDirection direction)
{
    bool reading = direction == eDirection::Reading;
    switch (operation) {
    case OpRotateLeftOnRead:
        return reading ? RotateLeft(value, parameter) : RotateRight(value, parameter);
    case OpRotateRightOnRead:
        return reading ? RotateRight(value, parameter) : RotateLeft(value, parameter);
    case OpExclusiveOr:
        return static_cast<uint8_t>(value ^ parameter);
    case OpReverseBits:
        return ReverseBits(value);
    case OpSwapNibbles:
        return static_cast<uint8_t>((value << 4) | (value >> 4));
    default:
        return value;
    }
}

void Transform(const uint8_t (&spec)[ScrambleSpecSize], uint8_t* buffer, size_t size, eDirection direction)
{
    if (spec[0] == ScrambleNone)
        return;
    if (spec[0] != ScrambleChained) {
        for (size_t k = 0; k < size; ++k)
            buffer[k] = TransformByte(buffer[k], spec[0], spec[1], direction);
        return;
    }
    // Chained: the pairs (S2,S3), (S4,S5), (S6,S7) in turn; an operation 13
    // sends the cycle back to the first pair.
    size_t p = 2;
    for (size_t k = 0; k < size; ++k) {
        buffer[k] = TransformByte(buffer[k], spec[p], spec[p + 1], direction);
        if (spec[p] == ScrambleNone) {
            p = 2;
        } else {
            p += 2;
            if (p > 7)
                p = 2;
        }
    }
}

}  // namespace

void Unscramble(const uint8_t (&spec)[ScrambleSpecSize], uint8_t* buffer, size_t size)
{
    Transform(spec, buffer, size, eDirection::Reading);
}

void Scramble(const uint8_t (&spec)[ScrambleSpecSize], uint8_t* buffer, size_t size)
{
    Transform(spec, buffer, size, eDirection::Writing);
}
