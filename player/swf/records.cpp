/*
 * Turns the bytes of display tags into plain structs, reading fields in the order they are stored.
 * Flag bits read first decide which optional fields follow, and a field left out keeps its
 * struct's default. Runs of reads go unchecked until Overrun is asked before success is reported.
 * Clip actions take two steps: ReadPlaceObject notes only where they lie, and ReadClipActions
 * parses such bytes into records that point into the caller's buffer.
 */
#include "player/swf/records.h"

#include <cstring>

namespace {

// A 16.16 fixed-point number of count bits.
double Fixed(cBitReader& reader, unsigned count)
{
    // The stored integer 98304, for example, gives 1.5.
    return reader.SignedBits(count) / 65536.0;
}

}  // namespace

sMatrix ReadMatrix(cBitReader& reader)
{
    sMatrix matrix;
    // Scale and skew are optional: when its bit is 0, a pair keeps scale 1 or skew 0. The
    // translation has no such bit and is read regardless.
    if (reader.Bits(1)) {
        unsigned bits = reader.Bits(5);
        matrix.ScaleX = Fixed(reader, bits);
        matrix.ScaleY = Fixed(reader, bits);
    }
    if (reader.Bits(1)) {
        unsigned bits = reader.Bits(5);
        matrix.Skew0 = Fixed(reader, bits);
        matrix.Skew1 = Fixed(reader, bits);
    }
    unsigned bits = reader.Bits(5);
    matrix.TranslateX = reader.SignedBits(bits);
    matrix.TranslateY = reader.SignedBits(bits);
    reader.Align();
    return matrix;
}

sColorTransform ReadColorTransform(cBitReader& reader, bool withAlpha)
{
    sColorTransform transform;
    // The add flag is stored before the multiply flag, but the multiply values come before the add
    // values.
    bool hasAdd = reader.Bits(1) != 0;
    bool hasMultiply = reader.Bits(1) != 0;
    unsigned bits = reader.Bits(4);
    // Without alpha, index 3 keeps its defaults 256 and 0, which leave the alpha unchanged.
    int channels = withAlpha ? 4 : 3;
    if (hasMultiply) {
        for (int i = 0; i < channels; ++i)
            transform.Multiply[i] = static_cast<int16_t>(reader.SignedBits(bits));
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i)
            transform.Add[i] = static_cast<int16_t>(reader.SignedBits(bits));
    }
    reader.Align();
    return transform;
}

std::string ReadString(cBitReader& reader)
{
    reader.Align();
    const uint8_t* start = reader.Current();
    size_t remaining = reader.Remaining();
    const void* end = memchr(start, 0, remaining);
    // The bytes 41 42 00 give length 2 and skip 3, so the next field starts after the NUL. Without
    // a NUL the skip stops at the end of the data.
    size_t length = end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - start) : remaining;
    reader.Skip(end != nullptr ? length + 1 : length);
    return std::string(reinterpret_cast<const char*>(start), length);
}

bool ReadPlaceObject(uint16_t code, const uint8_t* data, size_t size, sPlaceObject& place)
{
    cBitReader reader(data, size);
    // Clears what an earlier tag left when the caller reuses place.
    place = sPlaceObject();
    if (code == SwfTag::PlaceObject) {
        place.HasCharacter = true;
        place.CharacterId = reader.U16();
        place.Depth = reader.U16();
        place.HasMatrix = true;
        place.Matrix = ReadMatrix(reader);
        // PlaceObject has no flags: bytes left after the matrix mean a colour transform.
        if (reader.Remaining() > 0) {
            place.HasColorTransform = true;
            place.ColorTransform = ReadColorTransform(reader, false);
        }
        return !reader.Overrun();
    }
    uint8_t flags = reader.U8();
    // Zero here turns off the PlaceObject3 extras below for other codes.
    uint8_t more = code == SwfTag::PlaceObject3 ? reader.U8() : 0;
    place.Depth = reader.U16();
    place.Move = flags & 0x01;
    place.HasCharacter = flags & 0x02;
    place.HasMatrix = flags & 0x04;
    place.HasColorTransform = flags & 0x08;
    place.HasRatio = flags & 0x10;
    place.HasName = flags & 0x20;
    place.HasClipDepth = flags & 0x40;
    bool hasImage = (more & 0x10) != 0, hasClassName = (more & 0x08) != 0;
    if (hasClassName || (hasImage && place.HasCharacter))
        place.ClassName = ReadString(reader);
    if (place.HasCharacter)
        place.CharacterId = reader.U16();
    if (place.HasMatrix)
        place.Matrix = ReadMatrix(reader);
    if (place.HasColorTransform)
        place.ColorTransform = ReadColorTransform(reader, true);
    if (place.HasRatio)
        place.Ratio = reader.U16();
    if (place.HasName)
        place.Name = ReadString(reader);
    if (place.HasClipDepth)
        place.ClipDepth = reader.U16();
    place.HasFilters = (more & 0x01) != 0;
    // After a filter list that fails, the start of the following fields is unknown, so reading
    // stops.
    if (place.HasFilters && !ReadFilterList(reader, place.Filters))
        return false;
    place.HasBlendMode = (more & 0x02) != 0;
    if (place.HasBlendMode)
        place.BlendMode = reader.U8();
    place.HasCacheAsBitmap = (more & 0x04) != 0;
    if (place.HasCacheAsBitmap)
        place.CacheAsBitmap = reader.U8() != 0;
    // Later versions' visibility and background colour, not kept.
    if (more & 0x20)
        reader.U8();
    // Read though dropped, because ClipActionsOffset is taken from the position after it.
    if (more & 0x40)
        reader.U32();
    if (flags & 0x80) {
        place.ClipActionsOffset = reader.BytePosition();
        place.ClipActionsLength = reader.Remaining();
    }
    return !reader.Overrun();
}

bool ReadClipActions(const uint8_t* data, size_t size, int version, std::vector<sClipAction>& actions)
{
    cBitReader reader(data, size);
    auto readEvents = [&] { return version >= 6 ? reader.U32() : uint32_t{reader.U16()}; };
    actions.clear();
    reader.U16();  // reserved
    // The events of all records together: a record's event counts only
    // where this list has it too.
    uint32_t all = readEvents();
    for (;;) {
        uint32_t events = readEvents();
        // Tested before the end mark, so that data cut off here does not count as a proper end.
        if (reader.Overrun())
            return false;
        if (events == 0)
            return true;  // the end of the records
        uint32_t recordSize = reader.U32();
        // Keeps the action bytes and the Skip below inside the data.
        if (reader.Overrun() || recordSize > reader.Remaining())
            return false;
        sClipAction action;
        action.Events = events & all;
        action.Actions = data + reader.BytePosition();
        action.Length = recordSize;
        // The key code is the first byte counted by recordSize. The unmasked events decide, since
        // the list of all events does not change what the record stores. A recordSize of 10 gives
        // Length 9, while the Skip still passes all 10.
        if (version >= 6 && (events & ClipEvent::KeyPress) && recordSize > 0) {
            action.KeyCode = *action.Actions++;
            --action.Length;
        }
        actions.push_back(action);
        reader.Skip(recordSize);
    }
}

bool ReadRemoveObject(uint16_t code, const uint8_t* data, size_t size, uint16_t& depth)
{
    cBitReader reader(data, size);
    if (code == SwfTag::RemoveObject)
        reader.U16();  // the character id, not needed to find the depth
    depth = reader.U16();
    return !reader.Overrun();
}
