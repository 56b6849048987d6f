#pragma once
// Sound characters (DefineSound): how the samples are stored and where
// they lie in the tag.
#include <cstddef>
#include <cstdint>

namespace SwfTag {
constexpr uint16_t DefineSound = 14;
}  // namespace SwfTag

struct sSound {
    uint8_t Format = 0;  // 0 raw, 1 ADPCM, 2 MP3, 3 raw little-endian, 4 to 6 Nellymoser, 11 Speex
    uint32_t Rate = 5512;  // samples per second: 5512, 11025, 22050 or 44100
    bool Sixteen = false;  // 16-bit samples, else 8-bit
    bool Stereo = false;
    uint32_t SampleCount = 0;  // per channel
    const uint8_t* Data = nullptr;  // the sound data, inside the tag
    size_t Length = 0;
};

// Reads a DefineSound tag (its data after the tag header) into the
// character id and sound; false when the tag is too short for its header.
bool ReadSound(const uint8_t* data, size_t length, uint16_t& id, sSound& sound);
