#pragma once
// Sounds assembled in code: generated tones, their samples coded as movies
// store them (uncompressed or ADPCM), and the tags that define and play
// them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "movie_writer/swf_writer.h"
#include "player/sound/adpcm_steps.h"

// A sine tone of frequency Hz at rate, amplitude of full scale, frames
// long; stereo tones play frequency on the left and twice it on the right.
inline std::vector<int16_t> SineTone(double frequency, uint32_t rate, size_t frames, double amplitude = 0.5,
                                     bool stereo = false)
{
    const double pi = 3.14159265358979323846;
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / rate;
        samples.push_back(static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(2 * pi * frequency * t))));
        if (stereo)
            samples.push_back(static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(4 * pi * frequency * t))));
    }
    return samples;
}

// 16-bit little-endian samples.
inline std::string RawSamples(const std::vector<int16_t>& samples)
{
    cBitWriter writer;
    for (int16_t sample : samples)
        writer.U16(static_cast<uint16_t>(sample));
    return writer.Bytes;
}

// Coded as ADPCM of bits (2 to 5) per sample, in packets of 4096 frames,
// each code chosen as the one whose decoded sample comes nearest.
inline std::string AdpcmSamples(const std::vector<int16_t>& samples, int channels, unsigned bits)
{
    // The sample a code gives from predicted at step index.
    auto decoded = [bits](int predicted, int index, unsigned code) {
        unsigned magnitude = code & ((1u << (bits - 1)) - 1);
        // The highest magnitude bit is worth a step, each lower one half
        // the one above; a last half of the smallest part is always added.
        int difference = AdpcmStepSizes[index] >> (bits - 1);
        for (unsigned i = 0; i + 1 < bits; ++i) {
            if (magnitude & (1u << (bits - 2 - i)))
                difference += AdpcmStepSizes[index] >> i;
        }
        return std::clamp(predicted + ((code >> (bits - 1)) ? -difference : difference), -32768, 32767);
    };
    cBitWriter writer;
    writer.Bits(bits - 2, 2);
    int predicted[2] = {0, 0}, index[2] = {0, 0};
    size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t frame = 0; frame < frames; ++frame) {
        for (int c = 0; c < channels; ++c) {
            int wanted = samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            if (frame % 4096 == 0) {
                // A packet's step index has six bits.
                predicted[c] = wanted;
                index[c] = std::min(index[c], 63);
                writer.Bits(static_cast<uint16_t>(wanted), 16);
                writer.Bits(static_cast<uint32_t>(index[c]), 6);
                continue;
            }
            unsigned best = 0;
            for (unsigned code = 1; code < (1u << bits); ++code) {
                if (std::abs(decoded(predicted[c], index[c], code) - wanted) <
                    std::abs(decoded(predicted[c], index[c], best) - wanted))
                    best = code;
            }
            predicted[c] = decoded(predicted[c], index[c], best);
            index[c] = std::clamp(index[c] + AdpcmIndexMove(bits, best & ((1u << (bits - 1)) - 1)), 0, AdpcmMaxIndex);
            writer.Bits(best, bits);
        }
    }
    return writer.Bytes;
}

// The format byte of a sound or stream: coding (0 raw, 1 ADPCM, 2 MP3, 3
// raw little-endian), rate index (0 5.5 kHz to 3 44.1 kHz), 16-bit, stereo.
inline uint8_t SoundFormatByte(unsigned coding, unsigned rateIndex, bool stereo, bool sixteen = true)
{
    return static_cast<uint8_t>(coding << 4 | rateIndex << 2 | (sixteen ? 2 : 0) | (stereo ? 1 : 0));
}

inline std::string DefineSound(uint16_t id, uint8_t format, uint32_t sampleCount, const std::string& data)
{
    cBitWriter writer;
    writer.U16(id);
    writer.U8(format);
    writer.U32(sampleCount);
    if ((format >> 4) == 2)
        writer.U16(0);  // MP3's samples to skip at the start
    return Tag(14, writer.Bytes + data, true);
}

struct sTestSoundInfo {
    bool Stop = false, NoMultiple = false;
    uint32_t InPoint = 0, OutPoint = 0;
    uint16_t Loops = 0;  // 0: not given
    std::vector<uint32_t> Envelope;  // position, left, right for each point
};

inline std::string SoundInfoBytes(const sTestSoundInfo& info)
{
    cBitWriter writer;
    size_t points = info.Envelope.size() / 3;
    writer.U8(static_cast<uint8_t>((info.Stop ? 0x20 : 0) | (info.NoMultiple ? 0x10 : 0) | (points ? 0x08 : 0) |
                                   (info.Loops ? 0x04 : 0) | (info.OutPoint ? 0x02 : 0) | (info.InPoint ? 0x01 : 0)));
    if (info.InPoint)
        writer.U32(info.InPoint);
    if (info.OutPoint)
        writer.U32(info.OutPoint);
    if (info.Loops)
        writer.U16(info.Loops);
    if (points) {
        writer.U8(static_cast<uint8_t>(points));
        for (size_t i = 0; i < points; ++i) {
            writer.U32(info.Envelope[3 * i]);
            writer.U16(static_cast<uint16_t>(info.Envelope[3 * i + 1]));
            writer.U16(static_cast<uint16_t>(info.Envelope[3 * i + 2]));
        }
    }
    return writer.Bytes;
}

inline std::string StartSound(uint16_t id, const sTestSoundInfo& info = {})
{
    cBitWriter writer;
    writer.U16(id);
    return Tag(15, writer.Bytes + SoundInfoBytes(info));
}

inline std::string SoundStreamHead(uint8_t format, uint16_t samplesPerFrame)
{
    cBitWriter writer;
    writer.U8(format & 0x0F);
    writer.U8(format);
    writer.U16(samplesPerFrame);
    return Tag(18, writer.Bytes);
}

inline std::string SoundStreamBlock(const std::string& data)
{
    return Tag(19, data, true);
}
