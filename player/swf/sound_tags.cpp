#include "player/swf/sound_tags.h"

#include <algorithm>

#include "player/swf/bit_reader.h"
#include "player/swf/records.h"

namespace {

void ReadSoundInfo(cBitReader& reader, sSoundInfo& info)
{
    uint8_t flags = reader.U8();
    info.Stop = (flags & 0x20) != 0;
    info.NoMultiple = (flags & 0x10) != 0;
    if (flags & 0x01)
        info.InPoint = reader.U32();
    if (flags & 0x02)
        info.OutPoint = reader.U32();
    if (flags & 0x04)
        info.Loops = reader.U16();
    if (flags & 0x08) {
        size_t count = reader.U8();
        for (size_t i = 0; i < count && !reader.Overrun(); ++i) {
            sEnvelopePoint point;
            point.Position = reader.U32();
            point.Left = std::min<uint16_t>(reader.U16(), 32768);
            point.Right = std::min<uint16_t>(reader.U16(), 32768);
            if (info.Envelope.size() < MaxEnvelopePoints)
                info.Envelope.push_back(point);
        }
    }
}

}  // namespace

bool ReadStartSound(uint16_t code, const uint8_t* data, size_t length, sStartSound& start)
{
    start = sStartSound();
    cBitReader reader(data, length);
    if (code == SwfTag::StartSound2)
        start.ClassName = ReadString(reader);
    else
        start.SoundId = reader.U16();
    ReadSoundInfo(reader, start.Info);
    return !reader.Overrun();
}

bool ReadButtonSounds(const uint8_t* data, size_t length, sButtonSounds& sounds)
{
    sounds = sButtonSounds();
    cBitReader reader(data, length);
    sounds.ButtonId = reader.U16();
    for (sStartSound& transition : sounds.Transitions) {
        transition.SoundId = reader.U16();
        if (transition.SoundId != 0)
            ReadSoundInfo(reader, transition.Info);
    }
    return !reader.Overrun();
}

bool ReadStreamHead(const uint8_t* data, size_t length, sStreamHead& head)
{
    head = sStreamHead();
    cBitReader reader(data, length);
    reader.U8();  // the format a player would like to mix in: it mixes in its own
    head.Format = ReadSoundFormat(reader.U8());
    head.SamplesPerFrame = reader.U16();
    return !reader.Overrun();
}

bool StreamBlockData(const sStreamHead& head, const uint8_t* data, size_t length, const uint8_t*& samples,
                     size_t& count)
{
    size_t skipped = head.Format.Coding == SoundCoding::Mp3 ? 4 : 0;
    if (length < skipped)
        return false;
    samples = data + skipped;
    count = length - skipped;
    return true;
}
