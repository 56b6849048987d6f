#pragma once
// The movies' ADPCM: 2 to 5 bits per sample, mono or stereo, in packets of
// 4096 samples per channel that each start from a whole sample and a step
// index.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/sound/sound_decoder.h"
#include "player/swf/bit_reader.h"

class cAdpcmDecoder : public cSoundDecoder {
public:
    cAdpcmDecoder(const uint8_t* data, size_t length, int channels);
    bool Decode(std::vector<int16_t>& out, size_t maxFrames) override;

private:
    struct sChannel {
        int32_t Sample = 0;
        int32_t Index = 0;
    };
    // Reads one code of a channel and moves its sample and step.
    void Step(sChannel& channel, uint32_t code);

    cBitReader Reader;
    int Channels;
    unsigned Bits = 0;  // per code, 2 to 5; 0 before the header is read
    sChannel State[2];
    size_t LeftInPacket = 0;  // codes per channel left in the current packet
};
