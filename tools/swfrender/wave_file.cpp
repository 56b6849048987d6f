#include "tools/swfrender/wave_file.h"

#include "player/sound/sound_mixer.h"

namespace {

void Put(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WaveFileBytes(const std::vector<int16_t>& samples)
{
    auto dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    Put(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // PCM
    Put(bytes, 2, 2);  // channels
    Put(bytes, MixRate, 4);
    Put(bytes, MixRate * 4, 4);  // bytes a second
    Put(bytes, 4, 2);            // bytes a frame
    Put(bytes, 16, 2);           // bits a sample
    bytes += "data";
    Put(bytes, dataSize, 4);
    for (int16_t sample : samples)
        Put(bytes, static_cast<uint16_t>(sample), 2);
    return bytes;
}
