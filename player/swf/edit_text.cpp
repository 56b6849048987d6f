#include "player/swf/edit_text.h"

#include <cstring>

#include "player/swf/bit_reader.h"
#include "player/swf/records.h"

bool ReadEditText(const uint8_t* data, size_t size, sEditTextDefinition& text)
{
    cBitReader reader(data, size);
    text.Id = reader.U16();
    text.Bounds = ReadTwipsRect(reader);
    reader.Align();
    uint8_t first = reader.U8();
    uint8_t second = reader.U8();
    text.HasText = (first & 0x80) != 0;
    text.WordWrap = (first & 0x40) != 0;
    text.Multiline = (first & 0x20) != 0;
    text.Password = (first & 0x10) != 0;
    text.ReadOnly = (first & 0x08) != 0;
    text.HasTextColor = (first & 0x04) != 0;
    text.HasMaxLength = (first & 0x02) != 0;
    text.HasFont = (first & 0x01) != 0;
    bool hasFontClass = (second & 0x80) != 0;
    text.AutoSize = (second & 0x40) != 0;
    text.HasLayout = (second & 0x20) != 0;
    text.NoSelect = (second & 0x10) != 0;
    text.Border = (second & 0x08) != 0;
    text.WasStatic = (second & 0x04) != 0;
    text.Html = (second & 0x02) != 0;
    text.UseOutlines = (second & 0x01) != 0;
    if (text.HasFont)
        text.FontId = reader.U16();
    if (hasFontClass)
        text.FontClass = ReadString(reader);
    if (text.HasFont || hasFontClass)
        text.FontHeight = reader.U16();
    if (text.HasTextColor) {
        uint32_t red = reader.U8(), green = reader.U8(), blue = reader.U8(), alpha = reader.U8();
        text.TextColor = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
    if (text.HasMaxLength)
        text.MaxLength = reader.U16();
    if (text.HasLayout) {
        uint8_t align = reader.U8();
        text.Align = align <= 3 ? static_cast<eTextAlign>(align) : eTextAlign::Left;
        text.LeftMargin = reader.U16();
        text.RightMargin = reader.U16();
        text.Indent = reader.S16();
        text.Leading = reader.S16();
    }
    if (reader.Overrun() || reader.Remaining() == 0)
        return false;
    text.VariableName = ReadString(reader);
    if (text.HasText)
        text.InitialText = ReadString(reader);
    return !reader.Overrun();
}

namespace {

float F32(cBitReader& reader)
{
    uint32_t bits = reader.U32();
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

bool ReadTextSettings(const uint8_t* data, size_t size, uint16_t& id, sTextSettings& settings)
{
    cBitReader reader(data, size);
    id = reader.U16();
    settings.Advanced = reader.Bits(2) == 1;
    uint32_t fit = reader.Bits(3);
    settings.GridFit = fit <= 2 ? static_cast<int>(fit) : 1;
    reader.Align();
    settings.Thickness = F32(reader);
    settings.Sharpness = F32(reader);
    return !reader.Overrun();
}
