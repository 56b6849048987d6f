#include "demo/maker/music.h"

#include <cmath>
#include <vector>

#include "demo/maker/movie_parts.h"
#include "demo/maker/script.h"
#include "movie_writer/sound_writer.h"

namespace {

constexpr uint32_t MusicRate = 22050;
constexpr uint16_t BlockFrames = MusicRate / FramesPerSecond;
// A major chord low in the middle octaves, each note slowly breathing.
constexpr double Notes[] = {220.0, 277.18, 329.63, 440.0};
constexpr double Loudness = 0.12;

// ADPCM of 4 bits (coding 1) at 22.05 kHz (rate index 2), mono.
const uint8_t Format = SoundFormatByte(1, 2, false);

}  // namespace

std::string MusicHead()
{
    return SoundStreamHead(Format, BlockFrames);
}

std::string MusicBlock(int frame, int frames)
{
    const double pi = 3.14159265358979323846;
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < BlockFrames; ++i) {
        double t = (static_cast<double>(frame) * BlockFrames + i) / MusicRate;
        double fade = Fading(frame, frames);
        double sum = 0;
        for (size_t note = 0; note < std::size(Notes); ++note)
            sum += std::sin(2 * pi * Notes[note] * t) * (0.6 + 0.4 * std::sin(2 * pi * (0.2 + 0.07 * note) * t));
        samples.push_back(static_cast<int16_t>(std::lround(32767 * Loudness * fade * sum / std::size(Notes))));
    }
    return SoundStreamBlock(AdpcmSamples(samples, 1, 4));
}

std::string MusicSwitch()
{
    using S = sScript;
    return DoAction(S::If(S::Equals(GetVar("SS_Music"), PushString("2")),
                          S::Discard(S::Method(S::New("Sound", {GetVar("this")}), "setVolume", {PushInt(0)}))));
}
