/*
 * Expands run-length data with one shared loop that parses the pairs and a writer that stores the
 * pixels. The loop checks its reads against the input size, and the writers check a whole run
 * against the target before storing any of it. Positions count in the writer's unit, bytes or
 * half-bytes, and the row length is passed in the same unit, so the loop serves both depths. A
 * failed check throws, and rows already written stay as they are.
 */
#include "image/rle.h"

#include <cstring>

#include "support/error_table.h"
#include "support/runtime_error.h"

namespace {

[[noreturn]] void FailInvalidFormat()
{
    throw cRuntimeError(FindOwnErrorMessage(ErrorCode::FormatInvalid));
}

// Walks run-length data pair by pair and hands the pixels to a writer:
// Rle8Writer positions are bytes, Rle4Writer positions are half-bytes.
template <typename Writer>
void Expand(const uint8_t* data, size_t size, Writer& writer, uint64_t unitsPerRow)
{
    // Neither value is checked in this loop: a line end or delta may lead past the rows, and only
    // a run stored there fails.
    uint64_t position = 0;
    uint64_t rowStart = 0;
    size_t i = 0;
    for (;;) {
        // i never exceeds size, so the subtraction cannot wrap.
        if (size - i < 2)
            FailInvalidFormat();
        uint8_t first = data[i];
        uint8_t second = data[i + 1];
        i += 2;
        if (first != 0) {
            writer.EncodedRun(position, first, second);
            position += first;
            continue;
        }
        switch (second) {
        case 0:  // end of line
            // Counted from the row start, not from position, so a line of any length is followed
            // by the next row: with 8 units a row, a first line stopped at 5 goes on at 8.
            rowStart += unitsPerRow;
            position = rowStart;
            break;
        case 1:  // end of bitmap
            return;
        case 2: {  // delta
            if (size - i < 2)
                FailInvalidFormat();
            uint64_t dx = data[i];
            uint64_t dy = data[i + 1];
            i += 2;
            // With 8 units a row, dx 3 and dy 2 move position 1 to 20 and row start 0 to 16.
            position += dx + dy * unitsPerRow;
            rowStart += dy * unitsPerRow;
            break;
        }
        default: {  // absolute run of `second` pixels
            size_t bytes = writer.AbsoluteRunBytes(second);
            if (size - i < bytes)
                FailInvalidFormat();
            writer.AbsoluteRun(position, second, data + i);
            position += second;
            i += bytes + (bytes & 1);  // runs are padded to 16-bit boundaries
            // The pad byte may be absent at the end of the data; without this limit size - i would
            // wrap in the next check.
            if (i > size)
                i = size;
            break;
        }
        }
    }
}

// One byte a pixel. Size includes the row padding, so a run may cross into the next row and is
// stopped only at the end of the last.
class cRle8Writer {
public:
    explicit cRle8Writer(const sRleTarget& target)
        : Rows(target.Rows), Size(uint64_t{target.RowBytes} * target.Height)
    {
    }

    void EncodedRun(uint64_t position, uint8_t count, uint8_t value)
    {
        CheckRoom(position, count);
        memset(Rows + position, value, count);
    }

    static size_t AbsoluteRunBytes(uint8_t count) { return count; }

    void AbsoluteRun(uint64_t position, uint8_t count, const uint8_t* values)
    {
        CheckRoom(position, count);
        memcpy(Rows + position, values, count);
    }

private:
    void CheckRoom(uint64_t position, uint64_t count) const
    {
        // Compared by subtraction, so that no sum of position and count can overflow.
        if (position > Size || count > Size - position)
            FailInvalidFormat();
    }

    uint8_t* Rows;
    uint64_t Size;
};

class cRle4Writer {
public:
    explicit cRle4Writer(const sRleTarget& target)
        : Rows(target.Rows), Pixels(uint64_t{target.RowBytes} * target.Height * 2)
    {
    }

    void EncodedRun(uint64_t position, uint8_t count, uint8_t value)
    {
        CheckRoom(position, count);
        // The two nibbles alternate from the start of the run, wherever it lands: value 0x5A with
        // count 3 gives 5, 10, 5.
        for (uint8_t k = 0; k < count; ++k)
            Put(position + k, (k & 1) ? value & 0x0F : value >> 4);
    }

    // Rounded up for an odd count: 5 pixels take 3 bytes, and the loop then skips one pad byte.
    static size_t AbsoluteRunBytes(uint8_t count) { return (size_t{count} + 1) / 2; }

    void AbsoluteRun(uint64_t position, uint8_t count, const uint8_t* values)
    {
        CheckRoom(position, count);
        for (uint8_t k = 0; k < count; ++k) {
            uint8_t byte = values[k / 2];
            Put(position + k, (k & 1) ? byte & 0x0F : byte >> 4);
        }
    }

private:
    void CheckRoom(uint64_t position, uint64_t count) const
    {
        if (position > Pixels || count > Pixels - position)
            FailInvalidFormat();
    }

    // A pixel at an even position is the high nibble of its byte (the low
    // one cleared), at an odd position the low nibble (the high one kept).
    void Put(uint64_t pixel, uint8_t value)
    {
        uint8_t& byte = Rows[pixel / 2];
        byte = (pixel & 1) ? static_cast<uint8_t>((byte & 0xF0) | value) : static_cast<uint8_t>(value << 4);
    }

    uint8_t* Rows;
    uint64_t Pixels;
};

}  // namespace

void ExpandRle8Data(const uint8_t* data, size_t size, const sRleTarget& target)
{
    cRle8Writer writer(target);
    Expand(data, size, writer, target.RowBytes);
}

void ExpandRle4Data(const uint8_t* data, size_t size, const sRleTarget& target)
{
    cRle4Writer writer(target);
    Expand(data, size, writer, uint64_t{target.RowBytes} * 2);
}
