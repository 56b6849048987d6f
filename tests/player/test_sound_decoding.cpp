// Decoding the sound codings movies use, on tones generated here and on
// ADPCM written by another program's encoder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "movie_writer/sound_writer.h"
#include "player/sound/decoded_sound.h"
#include "player/sound/mp3_frames.h"
#include "player/sound/sound_decoder.h"

namespace {

// Decodes a sound as a movie that states its length as frames plays it.
std::vector<int16_t> DecodeAll(const sSoundFormat& format, const std::string& coded, size_t frames = MaxSoundFrames)
{
    // A counter that several sounds could share. Each call makes a new one, so the decoding of one
    // case cannot use up what another needs.
    auto budget = std::make_shared<std::atomic<int64_t>>(int64_t{1} << 30);
    cDecodedSound sound(format.ExactRate(), format.Channels(),
                        MakeSoundDecoder(format, reinterpret_cast<const uint8_t*>(coded.data()), coded.size(), {}),
                        budget, frames);
    // Has to come before Frames() is read: when the data ends early, the sound comes out shorter
    // than the frames it was given, and the loop must see that shorter length.
    sound.Ensure(MaxSoundFrames);
    std::vector<int16_t> samples;
    for (size_t frame = 0; frame < sound.Frames(); ++frame) {
        // The samples of one frame are put next to each other, channel after channel, which is the
        // order of the stereo tones they are compared with.
        for (int c = 0; c < sound.Channels(); ++c)
            samples.push_back(sound.Sample(frame, c));
    }
    return samples;
}

// The error's root mean square against the signal's.
double RelativeError(const std::vector<int16_t>& decoded, const std::vector<int16_t>& original)
{
    // Needs a decoded sound at least as long as the original and an original that is not silent,
    // as the division would otherwise be by 0. If each sample of 100 came back as 105, the result
    // would be 0.05.
    double error = 0, signal = 0;
    for (size_t i = 0; i < original.size(); ++i) {
        error += std::pow(decoded[i] - original[i], 2);
        signal += std::pow(original[i], 2);
    }
    return std::sqrt(error / signal);
}

std::string FixtureFile(const char* name)
{
    std::ifstream file(std::string(VMX_SOUND_FIXTURES) + "/" + name, std::ios::binary);
    // A file that cannot be opened gives an empty string and no error here, so callers have to
    // check for it.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

sSoundFormat Format(uint8_t coding, uint32_t rate, bool stereo, bool sixteen = true)
{
    sSoundFormat format;
    format.Coding = coding;
    format.Rate = rate;
    format.Stereo = stereo;
    format.Sixteen = sixteen;
    return format;
}

}  // namespace

TEST(SoundDecoding, EachCodingGivesBackTheToneItWasMadeFrom)
{
    const std::vector<int16_t> mono = SineTone(440, 22050, 10000);
    const std::vector<int16_t> stereo = SineTone(440, 22050, 10000, 0.5, true);
    std::vector<int16_t> eightBit;
    std::string eightBitCoded;
    for (int16_t sample : mono) {
        // Samples of 8 bits are unsigned, with silence at 128. A sample of 1000 gives 3 after the
        // shift and is stored as 131, which decodes to 3 * 256 = 768. That value, not 1000, goes
        // into eightBit, so this coding can be held to an error of 0.
        eightBitCoded += static_cast<char>((sample >> 8) + 128);
        eightBit.push_back(static_cast<int16_t>((sample >> 8) * 256));
    }
    const struct {
        const char* Name;
        sSoundFormat Format;
        std::string Coded;
        // A reference, so the vectors above have to outlive the table.
        const std::vector<int16_t>& Original;
        double MostError;  // of the signal, as root mean squares
    } cases[] = {
        {"raw 16-bit", Format(SoundCoding::Raw, 22050, false), RawSamples(mono), mono, 0},
        {"raw little-endian stereo", Format(SoundCoding::RawLittleEndian, 22050, true), RawSamples(stereo), stereo, 0},
        {"raw 8-bit", Format(SoundCoding::Raw, 22050, false, false), eightBitCoded, eightBit, 0},
        {"ADPCM 2 bits", Format(SoundCoding::Adpcm, 22050, false), AdpcmSamples(mono, 1, 2), mono, 0.35},
        {"ADPCM 3 bits", Format(SoundCoding::Adpcm, 22050, false), AdpcmSamples(mono, 1, 3), mono, 0.12},
        {"ADPCM 4 bits", Format(SoundCoding::Adpcm, 22050, false), AdpcmSamples(mono, 1, 4), mono, 0.05},
        {"ADPCM 5 bits", Format(SoundCoding::Adpcm, 22050, false), AdpcmSamples(mono, 1, 5), mono, 0.025},
        {"ADPCM 4 bits stereo", Format(SoundCoding::Adpcm, 22050, true), AdpcmSamples(stereo, 2, 4), stereo, 0.05},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // The length is counted in frames, so the samples are divided by the channels. Stating it
        // also cuts off samples that padding bits at the end of the last ADPCM byte could decode
        // to.
        std::vector<int16_t> decoded =
            DecodeAll(test.Format, test.Coded, test.Original.size() / static_cast<size_t>(test.Format.Channels()));
        // Has to be fatal, because RelativeError reads decoded at each index of the original.
        ASSERT_EQ(decoded.size(), test.Original.size());
        EXPECT_LE(RelativeError(decoded, test.Original), test.MostError);
    }
}

TEST(SoundDecoding, AdpcmOfAnotherEncoderDecodesAsThatProgramDecodesIt)
{
    // Two blocks of 4096 samples of a 440 Hz tone, each an ADPCM stream of
    // its own behind its length, and the samples the encoder's own
    // program decoded from them.
    std::string blocks = FixtureFile("tone_adpcm_blocks.bin");
    std::string expected = FixtureFile("tone_adpcm_decoded.s16");
    ASSERT_FALSE(blocks.empty());
    ASSERT_EQ(expected.size(), 2 * 8192u);
    std::vector<int16_t> decoded;
    // Each round takes a length of 4 bytes and the stream behind it. The stream gets a decoder of
    // its own, since it starts with its own header, and the loop stops when no whole length is
    // left.
    for (size_t offset = 0; offset + 4 <= blocks.size();) {
        uint32_t length = 0;
        memcpy(&length, blocks.data() + offset, 4);
        std::vector<int16_t> block = DecodeAll(Format(SoundCoding::Adpcm, 22050, false), blocks.substr(offset + 4, length));
        decoded.insert(decoded.end(), block.begin(), block.end());
        offset += 4 + length;
    }
    // Two blocks of 4096 samples. It also keeps the index into expected, two bytes a sample,
    // within the 16384 bytes checked above.
    ASSERT_EQ(decoded.size(), 8192u);
    for (size_t i = 0; i < decoded.size(); ++i) {
        int16_t wanted;
        memcpy(&wanted, expected.data() + 2 * i, 2);
        ASSERT_EQ(decoded[i], wanted) << "sample " << i;
    }
}

TEST(SoundDecoding, DamagedDataEndsTheSoundWhereItBreaks)
{
    std::vector<int16_t> tone = SineTone(440, 11025, 5000);
    // The bounds follow from the data: 1000 bytes hold at most 2000 codes of 4 bits, one byte is
    // too short for the ADPCM header, and 7 bytes hold one stereo frame of 4 bytes, which is 2
    // samples, with 3 bytes over.
    const struct {
        const char* Name;
        sSoundFormat Format;
        std::string Coded;
        size_t MostSamples;
    } cases[] = {
        {"ADPCM cut inside a packet", Format(SoundCoding::Adpcm, 11025, false), AdpcmSamples(tone, 1, 4).substr(0, 1000), 2000},
        {"ADPCM of one byte", Format(SoundCoding::Adpcm, 11025, false), std::string(1, '\x40'), 0},
        {"16-bit samples with half a sample over", Format(SoundCoding::Raw, 11025, true), std::string(7, '\x11'), 2},
        {"MP3 without a decoder", Format(SoundCoding::Mp3, 11025, false), std::string(400, '\xFF'), 0},
        {"a coding this player skips", Format(6, 11025, false), std::string(400, '\x12'), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // No length is stated here, so only the data can end the sound.
        EXPECT_LE(DecodeAll(test.Format, test.Coded).size(), test.MostSamples);
    }
}

TEST(SoundDecoding, Mp3FrameHeadersTellRateChannelsAndLength)
{
    // The length in bytes is 144 * bitrate / rate for MPEG 1 and 72 * bitrate / rate for the
    // others, rounded down, plus 1 when padded. So 144 * 128000 / 44100 gives 417, or 418 with
    // padding, and 72 * 32000 / 22050 gives 104.
    const struct {
        uint8_t Header[4];
        bool Valid;
        uint32_t Rate;
        int Channels;
        size_t Length;
    } cases[] = {
        {{0xFF, 0xFB, 0x90, 0x00}, true, 44100, 2, 417},  // MPEG 1, 128 kbit/s
        {{0xFF, 0xFB, 0x92, 0xC0}, true, 44100, 1, 418},  // padded, mono
        {{0xFF, 0xF3, 0x40, 0xC0}, true, 22050, 1, 104},  // MPEG 2, 32 kbit/s
        {{0xFF, 0xE3, 0x18, 0x00}, true, 8000, 2, 72},    // MPEG 2.5, 8 kbit/s
        {{0xFF, 0xFD, 0x90, 0x00}, false, 0, 0, 0},       // layer II
        {{0xFF, 0xFB, 0xF0, 0x00}, false, 0, 0, 0},       // bad bitrate
        {{0xFF, 0xFB, 0x9C, 0x00}, false, 0, 0, 0},       // reserved rate
        {{0x00, 0xFB, 0x90, 0x00}, false, 0, 0, 0},       // no sync
    };
    for (const auto& test : cases) {
        sMp3Frame frame;
        // Only the 4 header bytes are passed, so the length has to be worked out from them alone.
        // The casts make the message show numbers, as a uint8_t would print as a character.
        ASSERT_EQ(ReadMp3Frame(test.Header, 4, frame), test.Valid) << int(test.Header[1]) << " " << int(test.Header[2]);
        if (test.Valid) {
            EXPECT_EQ(frame.Rate, test.Rate);
            EXPECT_EQ(frame.Channels, test.Channels);
            EXPECT_EQ(frame.Length, test.Length);
        }
    }
}
