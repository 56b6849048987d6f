#include "player/sound/adpcm_decoder.h"

#include <algorithm>

#include "player/sound/adpcm_steps.h"

namespace {

constexpr size_t PacketFrames = 4096;  // the first one whole, then 4095 codes

}  // namespace

cAdpcmDecoder::cAdpcmDecoder(const uint8_t* data, size_t length, int channels)
    : Reader(data, length), Channels(std::clamp(channels, 1, 2))
{
}

void cAdpcmDecoder::Step(sChannel& channel, uint32_t code)
{
    uint32_t sign = 1u << (Bits - 1);
    int32_t step = AdpcmStepSizes[channel.Index];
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
    channel.Index = std::clamp(channel.Index + AdpcmIndexMove(Bits, code & (sign - 1)), 0, AdpcmMaxIndex);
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
                State[c].Index = std::min(State[c].Index, AdpcmMaxIndex);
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
