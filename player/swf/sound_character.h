#pragma once
// Sound characters (DefineSound): how the samples are coded and where they
// lie in the tag.
#include <cstddef>
#include <cstdint>

namespace SwfTag {
constexpr uint16_t DefineSound = 14;
}  // namespace SwfTag

namespace SoundCoding {
constexpr uint8_t Raw = 0;  // uncompressed, in the byte order of the machine that made it
constexpr uint8_t Adpcm = 1;
constexpr uint8_t Mp3 = 2;
constexpr uint8_t RawLittleEndian = 3;
}  // namespace SoundCoding

// A rate as a sound states it, exactly: the true rate of the lowest one,
// stated as 5512, is 5512.5.
inline double ExactSoundRate(uint32_t rate)
{
    return rate == 5512 ? 5512.5 : rate;
}

// How samples are coded: the other codings (Nellymoser, Speex) are not
// played.
struct sSoundFormat {
    uint8_t Coding = SoundCoding::Raw;
    uint32_t Rate = 5512;  // samples per second: 5512, 11025, 22050 or 44100
    bool Sixteen = false;  // 16-bit samples, else 8-bit
    bool Stereo = false;

    int Channels() const { return Stereo ? 2 : 1; }
    double ExactRate() const { return ExactSoundRate(Rate); }
};

struct sSound {
    sSoundFormat Format;
    uint32_t SampleCount = 0;  // per channel, as the tag states it
    const uint8_t* Data = nullptr;  // the coded samples, inside the tag
    size_t Length = 0;
};

// Reads the four format fields (coding, rate, size, channels) of a sound
// or stream head.
sSoundFormat ReadSoundFormat(uint32_t bits);

// Reads a DefineSound tag (its data after the tag header) into the
// character id and sound; false when the tag is too short for its header.
// MP3 data starts after its seek count.
bool ReadSound(const uint8_t* data, size_t length, uint16_t& id, sSound& sound);
