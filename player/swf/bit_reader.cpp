#include "player/swf/bit_reader.h"

uint8_t cBitReader::U8()
{
    if (BitPosition % 8 != 0)
        return static_cast<uint8_t>(Bits(8));
    size_t byte = BitPosition / 8;
    if (byte >= Size) {
        IsOverrun = true;
        return 0;
    }
    BitPosition += 8;
    return Data[byte];
}

uint16_t cBitReader::U16()
{
    Align();
    uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
}

uint32_t cBitReader::U32()
{
    Align();
    uint32_t low = U16();
    return low | (static_cast<uint32_t>(U16()) << 16);
}

uint32_t cBitReader::Bits(unsigned count)
{
    // Takes what is left of the current byte, then whole bytes, then the
    // first bits of the last one.
    uint32_t value = 0;
    for (unsigned left = count < 32 ? count : 32; left > 0;) {
        size_t byte = BitPosition / 8;
        if (byte >= Size) {
            IsOverrun = true;
            return 0;
        }
        unsigned available = 8 - static_cast<unsigned>(BitPosition % 8);
        unsigned take = left < available ? left : available;
        uint32_t bits = (Data[byte] >> (available - take)) & ((1u << take) - 1);
        value = (value << take) | bits;
        BitPosition += take;
        left -= take;
    }
    return value;
}

int32_t cBitReader::SignedBits(unsigned count)
{
    if (count == 0)
        return 0;
    uint32_t value = Bits(count);
    if (count < 32 && (value & (1u << (count - 1))))
        value |= ~((1u << count) - 1);  // extend the sign
    return static_cast<int32_t>(value);
}

void cBitReader::Skip(size_t count)
{
    Align();
    if (count > Remaining()) {
        IsOverrun = true;
        BitPosition = Size * 8;
        return;
    }
    BitPosition += count * 8;
}
