#pragma once
// Reads the little-endian numbers and the bit-packed records of a movie
// file. Every read is bounded: reading past the end yields zeros and marks
// the reader as overrun, which the caller checks once per record.
#include <cstddef>
#include <cstdint>

class cBitReader {
public:
    cBitReader(const uint8_t* data, size_t size) : Data(data), Size(size) {}

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int16_t S16() { return static_cast<int16_t>(U16()); }

    // Bit fields, most significant bit first; 0 to 32 bits.
    uint32_t Bits(unsigned count);
    int32_t SignedBits(unsigned count);

    // The next read starts at a byte boundary.
    void Align() { BitPosition = (BitPosition + 7) & ~size_t{7}; }

    // Skips count bytes (from the next byte boundary).
    void Skip(size_t count);

    size_t BytePosition() const { return (BitPosition + 7) / 8; }
    // The bytes from the next byte boundary on (Remaining() of them).
    const uint8_t* Current() const { return Data + (BytePosition() < Size ? BytePosition() : Size); }
    size_t Remaining() const { return Size > BytePosition() ? Size - BytePosition() : 0; }
    bool Overrun() const { return IsOverrun; }

private:
    const uint8_t* Data;
    size_t Size;
    size_t BitPosition = 0;
    bool IsOverrun = false;
};
