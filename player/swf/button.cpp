#include "player/swf/button.h"

namespace {

constexpr uint8_t HasBlendMode = 0x20, HasFilters = 0x10;

// Skips one filter of a record's filter list; false when it is of no
// known kind.
bool SkipFilter(cBitReader& reader)
{
    constexpr size_t GradientTail = 19;  // blur, angle, distance, strength and flags
    switch (reader.U8()) {
    case 0:  // drop shadow
        reader.Skip(23);
        return true;
    case 1:  // blur
        reader.Skip(9);
        return true;
    case 2:  // glow
        reader.Skip(15);
        return true;
    case 3:  // bevel
        reader.Skip(27);
        return true;
    case 4:  // gradient glow
    case 7:  // gradient bevel
        reader.Skip(size_t{reader.U8()} * 5 + GradientTail);
        return true;
    case 5: {  // convolution: a matrix of floats between its size and its colour
        size_t columns = reader.U8(), rows = reader.U8();
        reader.Skip(8 + columns * rows * 4 + 5);
        return true;
    }
    case 6:  // colour matrix
        reader.Skip(80);
        return true;
    default:
        return false;
    }
}

// Reads the records up to their end flag; false when damaged.
bool ReadRecords(cBitReader& reader, bool second, sButton& button)
{
    for (;;) {
        uint8_t flags = reader.U8();
        if (reader.Overrun())
            return false;
        if (flags == 0)
            return true;
        sButtonRecord record;
        record.States = flags & 0x0F;
        record.CharacterId = reader.U16();
        record.Depth = reader.U16();
        record.Matrix = ReadMatrix(reader);
        if (second) {
            record.ColorTransform = ReadColorTransform(reader, true);
            if (flags & HasFilters) {
                for (uint8_t count = reader.U8(); count > 0; --count) {
                    if (!SkipFilter(reader))
                        return false;
                }
            }
            if (flags & HasBlendMode)
                reader.U8();
        }
        if (reader.Overrun() || button.Records.size() >= MaxButtonRecords)
            return false;
        button.Records.push_back(record);
    }
}

// DefineButton2's action lists from offset on: each begins with the size
// of the list (0 for the last, which runs to the tag's end) and the
// conditions.
bool ReadConditionActions(const uint8_t* data, size_t length, size_t offset, sButton& button)
{
    while (offset < length) {
        cBitReader reader(data + offset, length - offset);
        uint16_t size = reader.U16();
        uint8_t low = reader.U8(), high = reader.U8();
        if (reader.Overrun() || (size != 0 && size < 4) || size > length - offset)
            return false;
        sButtonAction action;
        action.Conditions = static_cast<uint16_t>(low | (high & 1) << 8);
        action.KeyCode = high >> 1;
        action.Actions = data + offset + 4;
        action.Length = (size == 0 ? length - offset : size) - 4;
        button.Actions.push_back(action);
        if (size == 0)
            return true;
        offset += size;
    }
    return true;
}

}  // namespace

bool ReadButton(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sButton& button)
{
    button = sButton();
    if (tagCode != SwfTag::DefineButton && tagCode != SwfTag::DefineButton2)
        return false;
    cBitReader reader(data, length);
    id = reader.U16();
    if (tagCode == SwfTag::DefineButton) {
        if (!ReadRecords(reader, false, button))
            return false;
        size_t start = reader.BytePosition();
        button.Actions.push_back({ButtonCondition::OverDownToOverUp, 0, data + start, length - start});
        return true;
    }
    button.TrackAsMenu = reader.U8() & 1;
    size_t actionsAt = reader.BytePosition();
    uint16_t actionOffset = reader.U16();
    if (!ReadRecords(reader, true, button))
        return false;
    return actionOffset == 0 || ReadConditionActions(data, length, actionsAt + actionOffset, button);
}

bool ReadButtonCxform(const uint8_t* data, size_t length, uint16_t& id, sColorTransform& transform)
{
    cBitReader reader(data, length);
    id = reader.U16();
    transform = ReadColorTransform(reader, false);
    return !reader.Overrun();
}
