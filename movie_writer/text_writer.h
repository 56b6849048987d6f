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

// What a font tag of the second format states about its layout: the
// character of each glyph, the advances and the line measures (em units).
struct sFontLayout {
    std::string Name;
    std::u16string Codes;
    std::vector<int16_t> Advances;
    uint16_t Ascent = 0, Descent = 0;
    int16_t Leading = 0;
    bool Bold = false, Italic = false;
};

// A DefineFont2 tag (DefineFont3 for version3) with wide codes and layout.
inline std::string DefineLaidOutFont(uint16_t id, const std::vector<cShapeBuilder>& glyphs, const sFontLayout& layout,
                                     bool version3 = false)
{
    std::string bodies;
    std::vector<uint32_t> offsets;
    for (const cShapeBuilder& glyph : glyphs) {
        offsets.push_back(static_cast<uint32_t>(4 * (glyphs.size() + 1) + bodies.size()));
        bodies += glyph.GlyphBody();
    }
    cBitWriter writer;
    writer.U16(id);
    writer.U8(static_cast<uint8_t>(0x80 | 0x08 | 0x04 | (layout.Italic ? 0x02 : 0) | (layout.Bold ? 0x01 : 0)));
    writer.U8(0);  // language
    writer.U8(static_cast<uint8_t>(layout.Name.size()));
    writer.Bytes += layout.Name;
    writer.U16(static_cast<uint16_t>(glyphs.size()));
    for (uint32_t offset : offsets)
        writer.U32(offset);
    writer.U32(static_cast<uint32_t>(4 * (glyphs.size() + 1) + bodies.size()));
    writer.Bytes += bodies;
    for (size_t i = 0; i < glyphs.size(); ++i)
        writer.U16(i < layout.Codes.size() ? layout.Codes[i] : 0);
    writer.U16(layout.Ascent);
    writer.U16(layout.Descent);
    writer.U16(static_cast<uint16_t>(layout.Leading));
    for (size_t i = 0; i < glyphs.size(); ++i)
        writer.U16(static_cast<uint16_t>(i < layout.Advances.size() ? layout.Advances[i] : 0));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        writer.Bits(0, 5);  // an empty bounds rectangle
        writer.Align();
    }
    writer.U16(0);  // no kerning pairs
    return Tag(version3 ? 75 : 48, writer.Bytes);
}

// What a DefineEditText tag states; fields unset are left out of the tag.
struct sTestEditText {
    uint16_t Id = 0;
    int32_t Left = 0, Right = 2000, Top = 0, Bottom = 400;  // twips
    bool WordWrap = false, Multiline = false, Password = false, ReadOnly = false;
    bool AutoSize = false, NoSelect = false, Border = false, Html = false, UseOutlines = false;
    int Font = -1;  // with Height
    uint16_t Height = 240;
    int64_t Color = -1;  // 0xAARRGGBB
    int MaxLength = -1;
    bool HasLayout = false;
    uint8_t Align = 0;  // left, right, centre, justify
    uint16_t LeftMargin = 0, RightMargin = 0, Indent = 0;
    int16_t Leading = 0;
    std::string Variable;
    bool HasText = false;
    std::string Text;
};

inline std::string DefineEditText(const sTestEditText& field)
{
    cBitWriter writer;
    writer.U16(field.Id);
    WriteRect(writer, field.Left, field.Right, field.Top, field.Bottom);
    writer.U8(static_cast<uint8_t>((field.HasText ? 0x80 : 0) | (field.WordWrap ? 0x40 : 0) |
                                   (field.Multiline ? 0x20 : 0) | (field.Password ? 0x10 : 0) |
                                   (field.ReadOnly ? 0x08 : 0) | (field.Color >= 0 ? 0x04 : 0) |
                                   (field.MaxLength >= 0 ? 0x02 : 0) | (field.Font >= 0 ? 0x01 : 0)));
    writer.U8(static_cast<uint8_t>((field.AutoSize ? 0x40 : 0) | (field.HasLayout ? 0x20 : 0) |
                                   (field.NoSelect ? 0x10 : 0) | (field.Border ? 0x08 : 0) | (field.Html ? 0x02 : 0) |
                                   (field.UseOutlines ? 0x01 : 0)));
    if (field.Font >= 0) {
        writer.U16(static_cast<uint16_t>(field.Font));
        writer.U16(field.Height);
    }
    if (field.Color >= 0)
        WriteColor(writer, static_cast<uint32_t>(field.Color), true);
    if (field.MaxLength >= 0)
        writer.U16(static_cast<uint16_t>(field.MaxLength));
    if (field.HasLayout) {
        writer.U8(field.Align);
        writer.U16(field.LeftMargin);
        writer.U16(field.RightMargin);
        writer.U16(field.Indent);
        writer.U16(static_cast<uint16_t>(field.Leading));
    }
    writer.Bytes += field.Variable + '\0';
    if (field.HasText)
        writer.Bytes += field.Text + '\0';
    return Tag(37, writer.Bytes);
}
