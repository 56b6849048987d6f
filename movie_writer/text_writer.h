#pragma once
// Embedded fonts (DefineFont 1 to 3) and static texts
// (DefineText and DefineText2) assembled in code. Glyphs are drawn with
// cShapeBuilder, filled with fill 1, in the em square of 1024 units
// (20480 for DefineFont3) with y downwards and the baseline at 0.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "movie_writer/shape_writer.h"

// The data of a DefineFont2 tag, without the tag header.
inline std::string FontData(uint16_t id, const std::vector<cShapeBuilder>& glyphs)
{
    std::vector<std::string> bodies;
    for (const cShapeBuilder& glyph : glyphs)
        bodies.push_back(glyph.GlyphBody());
    cBitWriter writer;
    writer.U16(id);
    writer.U8(0x08);  // 32-bit offsets, no layout
    writer.U8(0);     // language
    writer.U8(4);
    writer.Bytes += "Test";
    writer.U16(static_cast<uint16_t>(glyphs.size()));
    // Offsets count from the start of the offset table, which the code
    // table's offset follows.
    uint32_t offset = static_cast<uint32_t>(4 * (glyphs.size() + 1));
    for (const std::string& body : bodies) {
        writer.U32(offset);
        offset += static_cast<uint32_t>(body.size());
    }
    writer.U32(offset);
    for (const std::string& body : bodies)
        writer.Bytes += body;
    for (size_t code = 0; code < glyphs.size(); ++code)
        writer.U8(static_cast<uint8_t>('A' + code));
    return writer.Bytes;
}

// The data of a DefineFont tag, the first format: the glyphs alone.
inline std::string FirstFormatFontData(uint16_t id, const std::vector<cShapeBuilder>& glyphs)
{
    cBitWriter writer;
    writer.U16(id);
    std::string bodies;
    for (const cShapeBuilder& glyph : glyphs) {
        writer.U16(static_cast<uint16_t>(2 * glyphs.size() + bodies.size()));
        bodies += glyph.GlyphBody();
    }
    return writer.Bytes + bodies;
}

// DefineFont3 stores the same data as DefineFont2.
inline std::string DefineFont(uint16_t id, const std::vector<cShapeBuilder>& glyphs, bool version3 = false)
{
    return Tag(version3 ? 75 : 48, FontData(id, glyphs));
}

struct sTestGlyph {
    uint32_t Index;
    int32_t Advance;
};

// A text record: what it changes, then its glyphs.
struct sTestTextRecord {
    int Font = -1;        // with Height; -1: kept
    uint16_t Height = 0;
    int64_t Color = -1;   // 0xAARRGGBB; -1: kept
    int32_t X = INT32_MIN, Y = INT32_MIN;  // INT32_MIN: kept
    std::vector<sTestGlyph> Glyphs;
};

// A record that sets everything: font and height, colour and pen position.
inline sTestTextRecord StyledRecord(uint16_t font, uint16_t height, uint32_t color, int32_t x, int32_t y,
                                    std::vector<sTestGlyph> glyphs)
{
    sTestTextRecord record;
    record.Font = font;
    record.Height = height;
    record.Color = color;
    record.X = x;
    record.Y = y;
    record.Glyphs = std::move(glyphs);
    return record;
}

// The data of a DefineText tag (DefineText2 with alpha), without the tag
// header: the text moved by (x, y) twips.
inline std::string TextData(uint16_t id, int32_t x, int32_t y, const std::vector<sTestTextRecord>& records,
                            bool alpha = false, unsigned glyphBits = 8, unsigned advanceBits = 16)
{
    cBitWriter writer;
    writer.U16(id);
    WriteRect(writer, 0, 20000, 0, 20000);
    WriteTranslation(writer, x, y);
    writer.U8(static_cast<uint8_t>(glyphBits));
    writer.U8(static_cast<uint8_t>(advanceBits));
    for (const sTestTextRecord& record : records) {
        uint8_t flags = 0x80;
        flags |= record.Font >= 0 ? 0x08 : 0;
        flags |= record.Color >= 0 ? 0x04 : 0;
        flags |= record.Y != INT32_MIN ? 0x02 : 0;
        flags |= record.X != INT32_MIN ? 0x01 : 0;
        writer.U8(flags);
        if (record.Font >= 0)
            writer.U16(static_cast<uint16_t>(record.Font));
        if (record.Color >= 0)
            WriteColor(writer, static_cast<uint32_t>(record.Color), alpha);
        if (record.X != INT32_MIN)
            writer.U16(static_cast<uint16_t>(record.X));
        if (record.Y != INT32_MIN)
            writer.U16(static_cast<uint16_t>(record.Y));
        if (record.Font >= 0)
            writer.U16(record.Height);
        writer.U8(static_cast<uint8_t>(record.Glyphs.size()));
        for (const sTestGlyph& glyph : record.Glyphs) {
            writer.Bits(glyph.Index, glyphBits);
            writer.Bits(static_cast<uint32_t>(glyph.Advance), advanceBits);
        }
        writer.Align();
    }
    writer.U8(0);
    return writer.Bytes;
}

inline std::string DefineText(uint16_t id, int32_t x, int32_t y, const std::vector<sTestTextRecord>& records,
                              bool alpha = false)
{
    return Tag(alpha ? 33 : 11, TextData(id, x, y, records, alpha));
}
