#include "player/swf/sound_character.h"

#include "player/swf/bit_reader.h"

sSoundFormat ReadSoundFormat(uint32_t bits)
{
    static const uint32_t Rates[] = {5512, 11025, 22050, 44100};
    sSoundFormat format;
    format.Coding = static_cast<uint8_t>((bits >> 4) & 0x0F);
    format.Rate = Rates[(bits >> 2) & 3];
    format.Sixteen = (bits & 2) != 0;
    format.Stereo = (bits & 1) != 0;
    return format;
}

bool ReadSound(const uint8_t* data, size_t length, uint16_t& id, sSound& sound)
{
    sound = sSound();
    cBitReader reader(data, length);
    id = reader.U16();
    sound.Format = ReadSoundFormat(reader.U8());
    sound.SampleCount = reader.U32();
    if (sound.Format.Coding == SoundCoding::Mp3)
        reader.U16();  // the samples to skip at the start, which the decoder's own delay covers
    if (reader.Overrun())
        return false;
    sound.Data = reader.Current();
    sound.Length = reader.Remaining();
    return true;
}
