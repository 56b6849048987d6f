#pragma once
// The one mixer of a movie: every sound that plays (event sounds, started
// by the timelines, buttons and scripts, and the timelines' stream sounds)
// resampled to 44.1 kHz stereo and added up. The output pulls the mix on
// its own thread, so every operation takes the mixer's lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "player/sound/decoded_sound.h"
#include "player/sound/sound_mix.h"
#include "player/swf/sound_tags.h"

constexpr uint32_t MixRate = 44100;
// Sounds that play at once; a start beyond these is not played.
constexpr size_t MaxVoices = 64;
// Frames a stream keeps ahead of what was played; blocks beyond are dropped.
constexpr size_t MaxStreamFrames = size_t{MixRate} * 30;

// What plays a sound: an event sound (Sound) or a stream (no Sound, fed
// with AppendStream).
struct sVoiceStart {
    std::shared_ptr<cDecodedSound> Sound;
    double StreamRate = 0;
    int StreamChannels = 1;
    uint16_t SoundId = 0;  // the character, for a timeline's stop and no-multiple starts
    sSoundInfo Info;
    uint64_t Owner = 0;  // who started it (a clip), for stopping its sounds
    std::shared_ptr<sSoundMix> Mix;  // the owner's mix; null for none
};

class cSoundMixer {
public:
    explicit cSoundMixer(std::shared_ptr<sSoundMix> movieMix = std::make_shared<sSoundMix>());
    ~cSoundMixer();
    cSoundMixer(const cSoundMixer&) = delete;
    cSoundMixer& operator=(const cSoundMixer&) = delete;

    // Starts a sound; its voice number (never 0), or 0 when too many play.
    uint32_t Start(sVoiceStart start);
    void Stop(uint32_t voice);
    // Stops the copies of a sound: those of one owner, or all for owner 0.
    void StopSound(uint16_t soundId, uint64_t owner = 0);
    void StopOwner(uint64_t owner);
    void StopAll();
    bool IsPlaying(uint32_t voice) const;
    bool IsSoundPlaying(uint16_t soundId) const;
    // Milliseconds of the sound a voice has played, counted within its loop.
    double Position(uint32_t voice) const;
    // The voices that ended by themselves since the last call.
    std::vector<uint32_t> TakeEnded();

    // Adds frames to a stream's voice.
    void AppendStream(uint32_t voice, const std::vector<int16_t>& samples);
    // Frames of the output a stream's voice has been there for, whether it
    // had samples to play or not.
    uint64_t StreamElapsed(uint32_t voice) const;

    // Mixes the next frames (left and right interleaved) into out, which
    // holds 2 * frames samples.
    void Mix(int16_t* out, size_t frames);

    const std::shared_ptr<sSoundMix>& MovieMix() const { return Movie; }

private:
    struct sVoice;
    // Adds a voice's next frames to the sums; false when it ended.
    bool MixVoice(sVoice& voice, float* sums, size_t frames, const sMixGains& movie);
    std::vector<std::unique_ptr<sVoice>>::iterator Find(uint32_t voice);
    std::vector<std::unique_ptr<sVoice>>::const_iterator Find(uint32_t voice) const;
    // Stops the voices that wanted accepts.
    template <typename tWanted>
    void StopWhere(tWanted wanted);

    mutable std::mutex Lock;
    std::shared_ptr<sSoundMix> Movie;
    std::vector<std::unique_ptr<sVoice>> Voices;
    std::vector<uint32_t> Ended;
    std::vector<float> Sums;
    uint32_t NextVoice = 1;
};
