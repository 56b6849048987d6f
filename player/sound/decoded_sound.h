#pragma once
// A sound decoded as far as it has been played, shared by every copy of it
// that plays: decoding goes ahead in pieces as the copies need samples.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "player/sound/sound_decoder.h"

// Frames per channel a sound decodes to at most (ten minutes at the
// highest rate); a sound whose data would give more ends there.
constexpr size_t MaxSoundFrames = size_t{48000} * 60 * 10;

// Samples that decoded sounds may still take, shared by the sounds of a
// movie: a sound ends early once they are used up.
using tSampleBudget = std::shared_ptr<std::atomic<int64_t>>;

class cDecodedSound {
public:
    // A sound of at most mostFrames frames (its stated length: ADPCM's last
    // byte may hold a few codes of padding).
    cDecodedSound(double rate, int channels, std::unique_ptr<cSoundDecoder> decoder, tSampleBudget budget,
                  size_t mostFrames = MaxSoundFrames);
    ~cDecodedSound();
    cDecodedSound(const cDecodedSound&) = delete;
    cDecodedSound& operator=(const cDecodedSound&) = delete;

    // Decodes until there are frames frames or the sound ends; the number
    // of frames there are.
    size_t Ensure(size_t frames);
    // The frames decoded so far; all of them once Ended.
    size_t Frames() const { return Samples.size() / static_cast<size_t>(ChannelCount); }
    bool Ended() const { return Decoder == nullptr; }
    // Sample channel of frame, which must be there.
    int16_t Sample(size_t frame, int channel) const
    {
        return Samples[frame * static_cast<size_t>(ChannelCount) + static_cast<size_t>(channel)];
    }
    double Rate() const { return SampleRate; }
    int Channels() const { return ChannelCount; }

private:
    double SampleRate;
    int ChannelCount;
    std::vector<int16_t> Samples;
    std::unique_ptr<cSoundDecoder> Decoder;  // null once the sound ended
    tSampleBudget Budget;
    size_t MostFrames;
};
