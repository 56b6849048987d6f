#pragma once
// Turns coded sound into 16-bit samples, left and right interleaved when
// stereo, a piece at a time so that a long sound is not decoded at once.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "player/swf/sound_character.h"

class cSoundDecoder {
public:
    virtual ~cSoundDecoder() = default;
    // Appends the next decoded frames, about maxFrames of them, to out;
    // false when the coded data is used up.
    virtual bool Decode(std::vector<int16_t>& out, size_t maxFrames) = 0;
};

// MP3 frames decoded as they come, by the platform's codec.
class cMp3Stream {
public:
    virtual ~cMp3Stream() = default;
    // Takes whole MP3 frames and appends the samples decoded from them.
    virtual void Decode(const uint8_t* data, size_t length, std::vector<int16_t>& out) = 0;
};

// Makes an MP3 decoder for frames of this rate and channel count; null
// when the platform has none.
using tMp3Decoders = std::function<std::unique_ptr<cMp3Stream>(uint32_t rate, int channels)>;

// The rate and channels samples of coded data decode to: the format's own,
// except for MP3, whose first frame tells. False when there is nothing to
// decode (a coding this player skips, or no MP3 frame).
bool DecodedShape(const sSoundFormat& format, const uint8_t* data, size_t length, uint32_t& rate, int& channels);

// A decoder of coded data (which must outlive it), or null for codings
// this player skips or MP3 without the platform's decoder.
std::unique_ptr<cSoundDecoder> MakeSoundDecoder(const sSoundFormat& format, const uint8_t* data, size_t length,
                                                const tMp3Decoders& mp3);
