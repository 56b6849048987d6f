// The sound swfrender writes beside a picture: what the movie's music and
// effects made, in step with its frames, checked by pitch and energy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "movie_writer/sound_writer.h"
#include "tests/common/process.h"
#include "tests/common/scratch_dir.h"
#include "tests/player_render/swfrender_process.h"

namespace {

constexpr double Rate = 44100;
constexpr size_t WaveHeader = 44;

// The left channel of a wave file swfrender wrote, after checking its format.
std::vector<double> LeftChannel(const std::string& wave)
{
    std::vector<double> left;
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    uint32_t rate = 0;
    std::memcpy(&rate, wave.data() + 24, 4);
    EXPECT_EQ(rate, 44100u);
    for (size_t offset = WaveHeader; offset + 4 <= wave.size(); offset += 4) {
        int16_t sample;
        std::memcpy(&sample, wave.data() + offset, 2);
        left.push_back(sample);
    }
    return left;
}

// The amplitude of the frequency's part in the samples from second from
// to second to (Goertzel's filter).
double Amplitude(const std::vector<double>& samples, double frequency, double from, double to)
{
    const double pi = 3.14159265358979323846;
    auto begin = static_cast<size_t>(from * Rate), end = std::min(samples.size(), static_cast<size_t>(to * Rate));
    double coefficient = 2 * std::cos(2 * pi * frequency / Rate), previous = 0, before = 0;
    for (size_t i = begin; i < end; ++i) {
        double current = samples[i] + coefficient * previous - before;
        before = previous;
        previous = current;
    }
    double power = previous * previous + before * before - coefficient * previous * before;
    return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(end - begin);
}

// Ten frames a second for 2.4 seconds: a 440 Hz tone as an ADPCM stream,
// a block for each frame, and from frame 11 on (1.0 s) an 880 Hz effect of
// 0.3 s, uncompressed.
std::string MusicAndEffectMovie()
{
    const size_t blockFrames = 2205;  // 22.05 kHz at 10 frames a second
    std::vector<int16_t> music = SineTone(440, 22050, 24 * blockFrames, 0.25);
    std::vector<int16_t> effect = SineTone(880, 44100, 13230, 0.25);
    sTestMovie movie;
    movie.FrameRate = 10 << 8;
    movie.FrameCount = 24;
    movie.Tags = SoundStreamHead(SoundFormatByte(1, 2, false), blockFrames) +
                 DefineSound(1, SoundFormatByte(3, 3, false), static_cast<uint32_t>(effect.size()), RawSamples(effect));
    for (size_t frame = 0; frame < 24; ++frame) {
        std::vector<int16_t> block(music.begin() + static_cast<std::ptrdiff_t>(frame * blockFrames),
                                   music.begin() + static_cast<std::ptrdiff_t>((frame + 1) * blockFrames));
        movie.Tags += SoundStreamBlock(AdpcmSamples(block, 1, 4)) + (frame == 10 ? StartSound(1) : "") + ShowFrame();
    }
    movie.Tags += Tag(0, "");
    return MovieFile(movie);
}

}  // namespace

TEST(SwfrenderAudio, MusicAndAnEffectSoundTogetherInStepWithTheFrames)
{
    cScratchDir scratch;
    WriteWholeFile(scratch.File("music.swf"), MusicAndEffectMovie());
    sProcessResult result = RunSwfrender({scratch.File("music.swf"), "--frame", "24", "--audio",
                                          scratch.File("music.wav"), "-o", scratch.File("music.bmp")});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    std::vector<double> left = LeftChannel(ReadWholeFile(scratch.File("music.wav")));
    ASSERT_EQ(left.size(), 24u * 4410);
    const double tone = 0.25 * 32767;
    // The music from the start to the end; the effect over its 0.3 s only.
    EXPECT_NEAR(Amplitude(left, 440, 0.1, 2.3), tone, 0.1 * tone);
    EXPECT_LT(Amplitude(left, 880, 0.1, 0.95), 0.02 * tone);
    EXPECT_NEAR(Amplitude(left, 880, 1.0, 1.3), tone, 0.1 * tone);
    EXPECT_LT(Amplitude(left, 880, 1.35, 2.3), 0.02 * tone);
}

TEST(SwfrenderAudio, Mp3StreamOfAConverterPlaysItsToneWithoutGaps)
{
    // One second of a 440 Hz tone at an eighth of full scale, as MP3 of
    // 22.05 kHz, written by a video converter.
    cScratchDir scratch;
    sProcessResult result = RunSwfrender({ProgramBeside("sound_fixtures\\mp3_tone.swf"), "--frame", "40", "--audio",
                                          scratch.File("tone.wav"), "-o", scratch.File("tone.bmp")});
    ASSERT_EQ(result.ExitCode, 0u) << result.Err;
    std::vector<double> left = LeftChannel(ReadWholeFile(scratch.File("tone.wav")));
    ASSERT_GE(left.size(), 44100u);
    const double tone = 32767 / 8.0;
    EXPECT_NEAR(Amplitude(left, 440, 0.1, 0.9), tone, 0.1 * tone);
    EXPECT_LT(Amplitude(left, 220, 0.1, 0.9), 0.05 * tone);
    EXPECT_LT(Amplitude(left, 880, 0.1, 0.9), 0.05 * tone);
}
