/*
 * Connects event sounds and timeline streams to one mixer. An event sound gets a decoder wrapped
 * in a sound that decodes as it is played, and all such sounds draw on one sample budget. A stream
 * needs StreamHead first; each StreamBlock then starts a voice if none is playing, decodes the
 * block at once and appends it. The seconds given to that voice are counted, and FramesBehind
 * compares them with what the mixer has played.
 */
#include "player/sound/movie_sounds.h"

#include <algorithm>
#include <cmath>

#include "player/sound/mp3_frames.h"

namespace {

bool SameHead(const sStreamHead& a, const sStreamHead& b)
{
    return a.Format.Coding == b.Format.Coding && a.Format.Rate == b.Format.Rate &&
           a.Format.Sixteen == b.Format.Sixteen && a.Format.Stereo == b.Format.Stereo &&
           a.SamplesPerFrame == b.SamplesPerFrame;
}

}  // namespace

cMovieSounds::cMovieSounds() : SampleBudget(std::make_shared<std::atomic<int64_t>>(MaxDecodedSamples)) {}

uint32_t cMovieSounds::Start(uint16_t id, const sSound& sound, const sSoundInfo& info, uint64_t owner,
                             std::shared_ptr<sSoundMix> mix)
{
    if (info.Stop) {
        Mixes->StopSound(id);
        return 0;
    }
    if (info.NoMultiple && Mixes->IsSoundPlaying(id))
        return 0;
    uint32_t rate = 0;
    int channels = 0;
    // For MP3 the rate and channels come from the first frame header, so they must be read before
    // the sound is built.
    if (!DecodedShape(sound.Format, sound.Data, sound.Length, rate, channels))
        return 0;
    std::unique_ptr<cSoundDecoder> decoder = MakeSoundDecoder(sound.Format, sound.Data, sound.Length, Mp3);
    if (decoder == nullptr)
        return 0;
    sVoiceStart start;
    // A stated length of zero sets no limit of its own, which leaves the general cap on frames.
    size_t stated = sound.SampleCount > 0 ? sound.SampleCount : MaxSoundFrames;
    start.Sound = std::make_shared<cDecodedSound>(ExactSoundRate(rate), channels, std::move(decoder), SampleBudget, stated);
    start.SoundId = id;
    start.Info = info;
    start.Owner = owner;
    start.Mix = std::move(mix);
    return Mixes->Start(std::move(start));
}

void cMovieSounds::StreamHead(uint64_t timeline, const sStreamHead& head)
{
    // A timeline that loops meets its head again: the same head leaves the
    // stream playing.
    auto found = Streams.find(timeline);
    if (found != Streams.end() && SameHead(found->second.Head, head))
        return;
    // The old voice was started with the old format, so it ends here and the next block starts one
    // that fits.
    StopStream(timeline);
    Streams[timeline].Head = head;
}

void cMovieSounds::DecodeBlock(sStream& stream, const uint8_t* data, size_t length, std::vector<int16_t>& samples)
{
    const sSoundFormat& format = stream.Head.Format;
    if (format.Coding != SoundCoding::Mp3) {
        // Each block of the other codings stands on its own.
        std::unique_ptr<cSoundDecoder> decoder = MakeSoundDecoder(format, data, length, Mp3);
        // Each call yields a limited piece, so the empty loop runs until the block is used up.
        while (decoder != nullptr && decoder->Decode(samples, MaxStreamFrames)) {
        }
        return;
    }
    // MP3 frames go on from block to block through one decoder.
    if (stream.Mp3 == nullptr) {
        sMp3Frame frame;
        size_t offset = FindMp3Frame(data, length);
        // Without a header the offset equals length, the read of zero bytes fails, and the next
        // block tries again.
        if (!Mp3 || !ReadMp3Frame(data + offset, length - offset, frame))
            return;
        stream.Mp3 = Mp3(frame.Rate, frame.Channels);
        if (stream.Mp3 == nullptr)
            return;
    }
    stream.Mp3->Decode(data, length, samples);
}

void cMovieSounds::StreamBlock(uint64_t timeline, const uint8_t* data, size_t length, std::shared_ptr<sSoundMix> mix)
{
    auto found = Streams.find(timeline);
    const uint8_t* coded = nullptr;
    size_t count = 0;
    if (found == Streams.end() || !StreamBlockData(found->second.Head, data, length, coded, count))
        return;  // a block without a head has nothing to say how it is coded
    sStream& stream = found->second;
    // A voice the mixer has ended is forgotten, so this block starts a new one.
    if (stream.Voice != 0 && !Mixes->IsPlaying(stream.Voice))
        stream.Voice = 0;
    if (stream.Voice == 0) {
        uint32_t rate = 0;
        int channels = 0;
        if (!DecodedShape(stream.Head.Format, coded, count, rate, channels))
            return;
        sVoiceStart start;
        start.StreamRate = ExactSoundRate(rate);
        start.StreamChannels = channels;
        start.Owner = timeline;
        start.Mix = std::move(mix);
        stream.Rate = start.StreamRate;
        stream.Channels = channels;
        stream.Voice = Mixes->Start(std::move(start));
        // The count and the MP3 decoder belong to one voice; a count carried over would hide how
        // far the new one is behind.
        stream.Given = 0;
        stream.Mp3.reset();
        if (stream.Voice == 0)
            return;
    }
    std::vector<int16_t> samples;
    DecodeBlock(stream, coded, count, samples);
    Mixes->AppendStream(stream.Voice, samples);
    stream.Given += static_cast<double>(samples.size()) / stream.Channels / stream.Rate;
}

void cMovieSounds::StopStream(uint64_t timeline)
{
    auto found = Streams.find(timeline);
    if (found == Streams.end() || found->second.Voice == 0)
        return;
    Mixes->Stop(found->second.Voice);
    found->second.Voice = 0;
    found->second.Mp3.reset();
}

int cMovieSounds::FramesBehind(uint64_t timeline, double frameRate) const
{
    auto found = Streams.find(timeline);
    if (found == Streams.end() || found->second.Voice == 0 || frameRate <= 0)
        return 0;
    // The time the stream will have played after the next frame against
    // the time of the samples given, in frames; a hundredth of a frame is
    // left to rounding.
    double played = Mixes->StreamElapsed(found->second.Voice) / static_cast<double>(MixRate);
    // With 2 s played, 1.75 s given and 12 frames a second this is 0.25 * 12 + 1 = 4, so 4 frames
    // are due; with 2.25 s given it is -2, so none. The cap below keeps the conversion within int.
    double missing = (played - found->second.Given) * frameRate + 1;
    return missing > 0.01 ? static_cast<int>(std::min(std::ceil(missing - 0.01), 1e6)) : 0;
}

void cMovieSounds::Reset()
{
    // Streams hold only voice numbers, so clearing them alone would not silence anything.
    Mixes->StopAll();
    Streams.clear();
}
