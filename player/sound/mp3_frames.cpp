/*
 * Finds and reads layer III headers: the reader checks four bytes and works out the frame's
 * length, and the finder tries it at each offset until one passes.
 */
#include "player/sound/mp3_frames.h"

namespace {

// By version (MPEG 2.5, reserved, MPEG 2, MPEG 1) and rate index.
const uint32_t Rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
// Kilobits per second of layer III by bitrate index: MPEG 1, then MPEG 2 and 2.5.
const uint32_t Bitrates[2][15] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                                  {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};

}  // namespace

bool ReadMp3Frame(const uint8_t* data, size_t length, sMp3Frame& frame)
{
    if (length < 4 || data[0] != 0xFF || (data[1] & 0xE0) != 0xE0)
        return false;
    unsigned version = (data[1] >> 3) & 3;
    unsigned layer = (data[1] >> 1) & 3;
    unsigned bitrateIndex = data[2] >> 4;
    unsigned rateIndex = (data[2] >> 2) & 3;
    // Refusing the reserved version and rate index keeps the table lookups in range and the
    // division below from a zero rate.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return false;
    bool mpeg1 = version == 3;
    frame.Rate = Rates[version][rateIndex];
    frame.Channels = (data[3] >> 6) == 3 ? 1 : 2;
    frame.Samples = mpeg1 ? 1152 : 576;
    uint32_t bitrate = Bitrates[mpeg1 ? 0 : 1][bitrateIndex] * 1000;
    // MPEG 1 at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with the
    // padding bit.
    frame.Length = (mpeg1 ? 144 : 72) * bitrate / frame.Rate + ((data[2] >> 1) & 1);
    return true;
}

size_t FindMp3Frame(const uint8_t* data, size_t length)
{
    sMp3Frame frame;
    for (size_t offset = 0; offset < length; ++offset) {
        if (ReadMp3Frame(data + offset, length - offset, frame))
            return offset;
    }
    return length;
}
