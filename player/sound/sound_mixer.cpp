#include "player/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "player/actions/integer_conversions.h"

struct cSoundMixer::sVoice {
    uint32_t Number = 0;
    uint16_t SoundId = 0;
    uint64_t Owner = 0;
    std::shared_ptr<cDecodedSound> Sound;  // null for a stream
    std::vector<int16_t> Stream;           // a stream's frames not yet played
    int Channels = 1;
    double Rate = MixRate;
    std::shared_ptr<sSoundMix> Mix;
    std::vector<sEnvelopePoint> Envelope;
    size_t EnvelopeAt = 0;  // the first envelope point not yet passed
    // Where it plays, in frames of the sound (of Stream for a stream).
    double Place = 0, Step = 1;
    double InFrame = 0, OutFrame = 0;  // OutFrame 0: the sound's end
    uint32_t LoopsLeft = 1;
    uint64_t Played = 0;  // output frames since the start

    // The left and right levels (1 is full) of the envelope at Played.
    void Levels(float& left, float& right)
    {
        left = right = 1;
        if (Envelope.empty())
            return;
        while (EnvelopeAt < Envelope.size() && Envelope[EnvelopeAt].Position <= Played)
            ++EnvelopeAt;
        const sEnvelopePoint& next = Envelope[std::min(EnvelopeAt, Envelope.size() - 1)];
        if (EnvelopeAt == 0 || EnvelopeAt == Envelope.size()) {
            left = next.Left / 32768.0f;
            right = next.Right / 32768.0f;
            return;
        }
        const sEnvelopePoint& last = Envelope[EnvelopeAt - 1];
        float part = static_cast<float>(Played - last.Position) / static_cast<float>(next.Position - last.Position);
        left = (last.Left + (next.Left - last.Left) * part) / 32768.0f;
        right = (last.Right + (next.Right - last.Right) * part) / 32768.0f;
    }
};

cSoundMixer::cSoundMixer(std::shared_ptr<sSoundMix> movieMix) : Movie(std::move(movieMix)) {}

cSoundMixer::~cSoundMixer() = default;

uint32_t cSoundMixer::Start(sVoiceStart start)
{
    std::lock_guard<std::mutex> guard(Lock);
    if (Voices.size() >= MaxVoices)
        return 0;
    auto voice = std::make_unique<sVoice>();
    voice->Number = NextVoice++;
    if (NextVoice == 0)
        NextVoice = 1;
    voice->SoundId = start.SoundId;
    voice->Owner = start.Owner;
    voice->Mix = std::move(start.Mix);
    voice->Sound = std::move(start.Sound);
    voice->Rate = voice->Sound != nullptr ? voice->Sound->Rate() : start.StreamRate;
    voice->Channels = voice->Sound != nullptr ? voice->Sound->Channels() : std::clamp(start.StreamChannels, 1, 2);
    voice->Step = voice->Rate / MixRate;
    double toSound = voice->Rate / MixRate;
    voice->InFrame = start.Info.InPoint * toSound;
    voice->OutFrame = start.Info.OutPoint * toSound;
    voice->Place = voice->InFrame;
    voice->LoopsLeft = std::max<uint32_t>(start.Info.Loops, 1);
    voice->Envelope = std::move(start.Info.Envelope);
    uint32_t number = voice->Number;
    Voices.push_back(std::move(voice));
    return number;
}

std::vector<std::unique_ptr<cSoundMixer::sVoice>>::iterator cSoundMixer::Find(uint32_t voice)
{
    return std::find_if(Voices.begin(), Voices.end(), [voice](const auto& v) { return v->Number == voice; });
}

std::vector<std::unique_ptr<cSoundMixer::sVoice>>::const_iterator cSoundMixer::Find(uint32_t voice) const
{
    return std::find_if(Voices.begin(), Voices.end(), [voice](const auto& v) { return v->Number == voice; });
}

void cSoundMixer::Stop(uint32_t voice)
{
    StopWhere([voice](const sVoice& v) { return v.Number == voice; });
}

template <typename tWanted>
void cSoundMixer::StopWhere(tWanted wanted)
{
    std::lock_guard<std::mutex> guard(Lock);
    Voices.erase(std::remove_if(Voices.begin(), Voices.end(), [&wanted](const auto& v) { return wanted(*v); }),
                 Voices.end());
}

void cSoundMixer::StopSound(uint16_t soundId, uint64_t owner)
{
    StopWhere([soundId, owner](const sVoice& v) {
        return v.Sound != nullptr && v.SoundId == soundId && (owner == 0 || v.Owner == owner);
    });
}

void cSoundMixer::StopOwner(uint64_t owner)
{
    StopWhere([owner](const sVoice& v) { return v.Owner == owner; });
}

void cSoundMixer::StopAll()
{
    StopWhere([](const sVoice&) { return true; });
}

bool cSoundMixer::IsPlaying(uint32_t voice) const
{
    std::lock_guard<std::mutex> guard(Lock);
    return Find(voice) != Voices.end();
}

bool cSoundMixer::IsSoundPlaying(uint16_t soundId) const
{
    std::lock_guard<std::mutex> guard(Lock);
    return std::any_of(Voices.begin(), Voices.end(),
                       [soundId](const auto& v) { return v->Sound != nullptr && v->SoundId == soundId; });
}

double cSoundMixer::Position(uint32_t voice) const
{
    std::lock_guard<std::mutex> guard(Lock);
    auto found = Find(voice);
    return found != Voices.end() ? (*found)->Place * 1000 / (*found)->Rate : 0;
}

std::vector<uint32_t> cSoundMixer::TakeEnded()
{
    std::lock_guard<std::mutex> guard(Lock);
    return std::exchange(Ended, {});
}

void cSoundMixer::AppendStream(uint32_t voice, const std::vector<int16_t>& samples)
{
    std::lock_guard<std::mutex> guard(Lock);
    auto found = Find(voice);
    if (found == Voices.end() || (*found)->Sound != nullptr)
        return;
    sVoice& stream = **found;
    size_t channels = static_cast<size_t>(stream.Channels);
    if (stream.Stream.size() / channels + samples.size() / channels > MaxStreamFrames)
        return;
    stream.Stream.insert(stream.Stream.end(), samples.begin(),
                         samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / channels * channels));
}

uint64_t cSoundMixer::StreamElapsed(uint32_t voice) const
{
    std::lock_guard<std::mutex> guard(Lock);
    auto found = Find(voice);
    return found != Voices.end() ? (*found)->Played : 0;
}

bool cSoundMixer::MixVoice(sVoice& voice, float* sums, size_t frames, const sMixGains& movie)
{
    sMixGains gains = voice.Mix != nullptr ? movie.After(sMixGains::Of(*voice.Mix)) : movie;
    bool stream = voice.Sound == nullptr;
    int right = voice.Channels - 1;
    for (size_t i = 0; i < frames; ++i, ++voice.Played) {
        auto index = static_cast<size_t>(voice.Place);
        size_t there = stream ? voice.Stream.size() / static_cast<size_t>(voice.Channels)
                              : voice.Sound->Ensure(index + 2);
        bool past = voice.OutFrame > 0 && voice.Place >= voice.OutFrame;
        if (stream && index + 1 >= there)
            continue;  // the stream waits for its next block
        if (past || index >= there) {
            if (voice.LoopsLeft <= 1)
                return false;
            --voice.LoopsLeft;
            voice.Place = voice.InFrame;
            index = static_cast<size_t>(voice.Place);
            // A loop that starts at or after its end plays nothing.
            if (index >= there || (voice.OutFrame > 0 && voice.Place >= voice.OutFrame))
                return false;
        }
        // Between two frames of the sound, the line through them.
        size_t following = index + 1 < there ? index + 1 : index;
        auto part = static_cast<float>(voice.Place - static_cast<double>(index));
        auto at = [&](size_t frame, int channel) -> float {
            return stream ? voice.Stream[frame * static_cast<size_t>(voice.Channels) + static_cast<size_t>(channel)]
                          : voice.Sound->Sample(frame, channel);
        };
        float left = at(index, 0) + (at(following, 0) - at(index, 0)) * part;
        float rightSample = at(index, right) + (at(following, right) - at(index, right)) * part;
        float leftLevel = 1, rightLevel = 1;
        voice.Levels(leftLevel, rightLevel);
        left *= leftLevel;
        rightSample *= rightLevel;
        sums[2 * i] += gains.LeftLeft * left + gains.RightLeft * rightSample;
        sums[2 * i + 1] += gains.LeftRight * left + gains.RightRight * rightSample;
        voice.Place += voice.Step;
    }
    if (stream) {
        // What was played of a stream goes.
        auto played = static_cast<size_t>(voice.Place);
        voice.Stream.erase(voice.Stream.begin(),
                           voice.Stream.begin() + static_cast<std::ptrdiff_t>(played * static_cast<size_t>(voice.Channels)));
        voice.Place -= static_cast<double>(played);
    }
    return true;
}

void cSoundMixer::Mix(int16_t* out, size_t frames)
{
    std::lock_guard<std::mutex> guard(Lock);
    Sums.assign(2 * frames, 0.0f);
    sMixGains movie = sMixGains::Of(*Movie);
    for (auto voice = Voices.begin(); voice != Voices.end();) {
        if (MixVoice(**voice, Sums.data(), frames, movie)) {
            ++voice;
            continue;
        }
        Ended.push_back((*voice)->Number);
        voice = Voices.erase(voice);
    }
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = ClampToInteger<int16_t>(std::round(Sums[i]));
}
