#include "player/swf/static_text.h"

#include "player/swf/shape_styles.h"
#include "player/swf/swf_movie.h"

namespace {

// The style flags of a text record.
constexpr uint8_t RecordTypeFlag = 0x80, HasFont = 0x08, HasColor = 0x04, HasYOffset = 0x02, HasXOffset = 0x01;

}  // namespace

bool ReadStaticText(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sStaticText& text)
{
    text = sStaticText();
    if (tagCode != SwfTag::DefineText && tagCode != SwfTag::DefineText2)
        return false;
    bool alpha = tagCode == SwfTag::DefineText2;
    cBitReader reader(data, length);
    id = reader.U16();
    text.Bounds = ReadTwipsRect(reader);
    reader.Align();
    text.Matrix = ReadMatrix(reader);
    reader.Align();
    unsigned glyphBits = reader.U8(), advanceBits = reader.U8();
    if (reader.Overrun() || glyphBits > 32 || advanceBits > 32)
        return false;
    sTextGlyph pen;  // font, colour, height and position carry from record to record
    for (;;) {
        uint8_t flags = reader.U8();
        if (reader.Overrun())
            return false;
        if ((flags & RecordTypeFlag) == 0)
            return true;  // the end record
        if (flags & HasFont)
            pen.Font = reader.U16();
        if (flags & HasColor)
            pen.Color = ReadColor(reader, alpha);
        if (flags & HasXOffset)
            pen.X = reader.S16();
        if (flags & HasYOffset)
            pen.Y = reader.S16();
        if (flags & HasFont)
            pen.Height = reader.U16();
        uint8_t count = reader.U8();
        for (uint8_t i = 0; i < count; ++i) {
            pen.Index = reader.Bits(glyphBits);
            int32_t advance = reader.SignedBits(advanceBits);
            if (reader.Overrun())
                return false;
            if (text.Glyphs.size() < MaxTextGlyphs)
                text.Glyphs.push_back(pen);
            pen.X += advance;
        }
        reader.Align();
    }
}
