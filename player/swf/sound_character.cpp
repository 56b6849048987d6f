#include "player/swf/sound_character.h"

#include "player/swf/bit_reader.h"

bool ReadSound(const uint8_t* data, size_t length, uint16_t& id, sSound& sound)
{
    static const uint32_t Rates[] = {5512, 11025, 22050, 44100};
    sound = sSound();
    cBitReader reader(data, length);
    id = reader.U16();
    sound.Format = static_cast<uint8_t>(reader.Bits(4));
    sound.Rate = Rates[reader.Bits(2)];
    sound.Sixteen = reader.Bits(1) != 0;
    sound.Stereo = reader.Bits(1) != 0;
    sound.SampleCount = reader.U32();
    if (reader.Overrun())
        return false;
    sound.Data = data + reader.BytePosition();
    sound.Length = length - reader.BytePosition();
    return true;
}
