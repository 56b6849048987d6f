#pragma once
// The sounds of a movie as its timelines, buttons and scripts play them:
// event sounds decoded as they play, and each timeline's stream fed block
// by block as its frames come. All of it goes to one mixer, which the
// output (a device or a capture) pulls.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "player/sound/sound_decoder.h"
#include "player/sound/sound_mixer.h"
#include "player/swf/sound_tags.h"

// Samples all decoded event sounds hold together at most; a sound that
// would pass it ends early.
constexpr int64_t MaxDecodedSamples = int64_t{64} << 20;

class cMovieSounds {
public:
    cMovieSounds();

    // How MP3 is decoded here; without it MP3 sounds are silent.
    void SetMp3Decoders(tMp3Decoders decoders) { Mp3 = std::move(decoders); }

    cSoundMixer& Mixer() { return *Mixes; }
    const std::shared_ptr<cSoundMixer>& SharedMixer() const { return Mixes; }

    // Plays sound (character id) as info says: a stop info stops its
    // copies, a no-multiple info starts none while one plays. The voice,
    // or 0 when none started (a coding this player skips among them).
    uint32_t Start(uint16_t id, const sSound& sound, const sSoundInfo& info, uint64_t owner,
                   std::shared_ptr<sSoundMix> mix);

    // A timeline's stream (timeline: its owner number): the head says how
    // blocks are coded; each block played adds its samples. Stopping
    // drops what was not played yet; the next block starts it again.
    void StreamHead(uint64_t timeline, const sStreamHead& head);
    void StreamBlock(uint64_t timeline, const uint8_t* data, size_t length, std::shared_ptr<sSoundMix> mix);
    void StopStream(uint64_t timeline);
    // Frames by which a timeline has fallen behind its stream: the frames
    // it should play at once so that the samples its blocks gave last
    // through the next frame's time. 0 when it has no stream playing.
    int FramesBehind(uint64_t timeline, double frameRate) const;

    // Stops every sound and forgets the streams, for a new movie.
    void Reset();

private:
    struct sStream {
        sStreamHead Head;
        uint32_t Voice = 0;
        double Given = 0;  // seconds of samples given to the voice since it started
        double Rate = 0;  // of the samples decoded
        int Channels = 1;
        std::unique_ptr<cMp3Stream> Mp3;
    };
    // Decodes a stream block's coded samples.
    void DecodeBlock(sStream& stream, const uint8_t* data, size_t length, std::vector<int16_t>& samples);

    std::shared_ptr<cSoundMixer> Mixes = std::make_shared<cSoundMixer>();
    tMp3Decoders Mp3;
    std::map<uint64_t, sStream> Streams;
    std::shared_ptr<std::atomic<int64_t>> SampleBudget;
};
