// Sound speed:
//  - mixing sixteen sounds at once, each resampled from 22.05 kHz, as a
//    share of one core;
//  - a three-minute stream decoded as a movie plays it, a block a frame:
//    ADPCM always, MP3 too in the Windows build (the system's codec), as
//    the longest and the mean time of one frame's block.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "movie_writer/sound_writer.h"
#include "player/sound/movie_sounds.h"
#include "player/swf/sound_tags.h"
#ifdef _WIN32
#include "player/control/acm_mp3_stream.h"
#endif

namespace {

constexpr int Voices = 16;
constexpr double MixedSeconds = 20;
constexpr double StreamSeconds = 180;
constexpr int FramesPerSecond = 12;

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MixSixteenSounds()
{
    std::vector<int16_t> tone = SineTone(440, 22050, 22050 * 2, 0.05);
    std::string coded = RawSamples(tone);
    sSound sound;
    sound.Format.Coding = SoundCoding::RawLittleEndian;
    sound.Format.Rate = 22050;
    sound.Format.Sixteen = true;
    sound.SampleCount = static_cast<uint32_t>(tone.size());
    sound.Data = reinterpret_cast<const uint8_t*>(coded.data());
    sound.Length = coded.size();
    cMovieSounds sounds;
    sSoundInfo info;
    info.Loops = 1000;
    for (int voice = 0; voice < Voices; ++voice)
        sounds.Start(static_cast<uint16_t>(voice + 1), sound, info, 0, std::make_shared<sSoundMix>());
    const size_t piece = MixRate / 25;
    std::vector<int16_t> out(2 * piece);
    auto pieces = static_cast<int>(MixedSeconds * 25);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < pieces; ++i)
        sounds.Mixer().Mix(out.data(), piece);
    double seconds = SecondsSince(start);
    printf("mixing %d sounds: %.3f ms for each second of sound, %.2f %% of one core\n", Voices,
           1000 * seconds / MixedSeconds, 100 * seconds / MixedSeconds);
}

// Plays the blocks of a stream through the movie's sounds, one a frame,
// and mixes each frame's time.
void TimeStream(const char* name, const sStreamHead& head, const std::vector<std::string>& blocks,
                cMovieSounds& sounds)
{
    sounds.StreamHead(1, head);
    std::vector<int16_t> out(2 * MixRate / FramesPerSecond);
    double longest = 0, total = 0;
    for (const std::string& block : blocks) {
        auto start = std::chrono::steady_clock::now();
        sounds.StreamBlock(1, reinterpret_cast<const uint8_t*>(block.data()), block.size(), nullptr);
        sounds.Mixer().Mix(out.data(), MixRate / FramesPerSecond);
        double seconds = SecondsSince(start);
        longest = std::max(longest, seconds);
        total += seconds;
    }
    printf("%s stream of %.0f s, a block a frame: %.3f ms a frame at most, %.3f ms on average\n", name,
           StreamSeconds, 1000 * longest, 1000 * total / static_cast<double>(blocks.size()));
}

void DecodeAdpcmStream()
{
    const size_t blockFrames = 22050 / FramesPerSecond;
    std::vector<int16_t> second = SineTone(440, 22050, 22050, 0.25, true);
    std::vector<std::string> blocks;
    for (size_t i = 0; i < FramesPerSecond; ++i) {
        std::vector<int16_t> part(second.begin() + static_cast<std::ptrdiff_t>(2 * i * blockFrames),
                                  second.begin() + static_cast<std::ptrdiff_t>(2 * (i + 1) * blockFrames));
        blocks.push_back(AdpcmSamples(part, 2, 4));
    }
    std::vector<std::string> stream;
    for (int i = 0; i < StreamSeconds * FramesPerSecond; ++i)
        stream.push_back(blocks[static_cast<size_t>(i % FramesPerSecond)]);
    sStreamHead head;
    head.Format.Coding = SoundCoding::Adpcm;
    head.Format.Rate = 22050;
    head.Format.Sixteen = true;
    head.Format.Stereo = true;
    head.SamplesPerFrame = static_cast<uint16_t>(blockFrames);
    cMovieSounds sounds;
    TimeStream("ADPCM", head, stream, sounds);
}

#ifdef _WIN32
// MPEG 1 frames of 44.1 kHz stereo at 128 kbit/s with silent content: 417
// bytes, padded every few frames as the rate asks.
void DecodeMp3Stream()
{
    std::string frame(417, '\0');
    const uint8_t header[] = {0xFF, 0xFB, 0x90, 0x00};
    frame.replace(0, 4, reinterpret_cast<const char*>(header), 4);
    // 44100 / 1152 frames a second, split between the movie's frames.
    std::vector<std::string> stream;
    double owed = 0;
    for (int i = 0; i < StreamSeconds * FramesPerSecond; ++i) {
        owed += 44100.0 / 1152 / FramesPerSecond;
        std::string block = std::string(4, '\0');
        for (; owed >= 1; owed -= 1)
            block += frame;
        stream.push_back(block);
    }
    sStreamHead head;
    head.Format.Coding = SoundCoding::Mp3;
    head.Format.Rate = 44100;
    head.Format.Sixteen = true;
    head.Format.Stereo = true;
    cMovieSounds sounds;
    sounds.SetMp3Decoders(MakeAcmMp3Stream);
    TimeStream("MP3", head, stream, sounds);
}
#endif

}  // namespace

int main()
{
    MixSixteenSounds();
    DecodeAdpcmStream();
#ifdef _WIN32
    DecodeMp3Stream();
#endif
    return 0;
}
