#include "player/swf/button.h"

namespace {

constexpr uint8_t HasBlendMode = 0x20, HasFilters = 0x10;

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
            if ((flags & HasFilters) && !ReadFilterList(reader, record.Filters))
                return false;
            if (flags & HasBlendMode)
                record.BlendMode = reader.U8();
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
