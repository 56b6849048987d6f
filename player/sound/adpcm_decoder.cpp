#include "player/sound/adpcm_decoder.h"

#include <algorithm>

namespace {

constexpr size_t PacketFrames = 4096;  // the first one whole, then 4095 codes

const int32_t StepSizes[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// How the step index moves for each code size (2 to 5 bits) by the code's
// magnitude bits.
const int8_t IndexMoves2[] = {-1, 2};
const int8_t IndexMoves3[] = {-1, -1, 2, 4};
const int8_t IndexMoves4[] = {-1, -1, -1, -1, 2, 4, 6, 8};
const int8_t IndexMoves5[] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 2, 4, 6, 8, 10, 13, 16};
const int8_t* const IndexMoves[] = {IndexMoves2, IndexMoves3, IndexMoves4, IndexMoves5};

}  // namespace

cAdpcmDecoder::cAdpcmDecoder(const uint8_t* data, size_t length, int channels)
    : Reader(data, length), Channels(std::clamp(channels, 1, 2))
{
}

void cAdpcmDecoder::Step(sChannel& channel, uint32_t code)
{
    uint32_t sign = 1u << (Bits - 1);
    int32_t step = StepSizes[channel.Index];
    // Each magnitude bit adds a halving part of the step; half the last
    // part rounds to the middle of the code's range.
    int32_t difference = 0;
    for (uint32_t bit = sign >> 1; bit != 0; bit >>= 1) {
        if (code & bit)
            difference += step;
        step >>= 1;
    }
    difference += step;
    channel.Sample = std::clamp(channel.Sample + ((code & sign) ? -difference : difference), -32768, 32767);
    channel.Index = std::clamp(channel.Index + IndexMoves[Bits - 2][code & (sign - 1)], 0, 88);
}

bool cAdpcmDecoder::Decode(std::vector<int16_t>& out, size_t maxFrames)
{
    if (Bits == 0)
        Bits = Reader.Bits(2) + 2;
    size_t made = 0;
    while (made < maxFrames) {
        if (LeftInPacket == 0) {
            // A packet starts with each channel's whole sample and step index.
            for (int c = 0; c < Channels; ++c) {
                State[c].Sample = Reader.SignedBits(16);
                State[c].Index = static_cast<int32_t>(Reader.Bits(6));
                if (Reader.Overrun())
                    return made > 0;
                State[c].Index = std::min(State[c].Index, 88);
            }
            for (int c = 0; c < Channels; ++c)
                out.push_back(static_cast<int16_t>(State[c].Sample));
            ++made;
            LeftInPacket = PacketFrames - 1;
            continue;
        }
        uint32_t codes[2] = {Reader.Bits(Bits), Channels == 2 ? Reader.Bits(Bits) : 0};
        if (Reader.Overrun())
            return made > 0;
        for (int c = 0; c < Channels; ++c) {
            Step(State[c], codes[c]);
            out.push_back(static_cast<int16_t>(State[c].Sample));
        }
        ++made;
        --LeftInPacket;
    }
    return true;
}
