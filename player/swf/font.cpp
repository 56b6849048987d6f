#include "player/swf/font.h"

#include "player/swf/shape_records.h"

namespace {

// Reads the glyph shapes whose offsets (from the start of the offset
// table, at tableStart) are given; each glyph ends where the next begins,
// the last where the tag ends. Stops at the first glyph outside the tag.
bool ReadGlyphs(const uint8_t* data, size_t length, size_t tableStart, const std::vector<uint32_t>& offsets,
                sFont& font)
{
    bool whole = true;
    size_t edges = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (edges > MaxFontEdges)
            return false;
        size_t start = tableStart + offsets[i];
        if (start > length)
            return false;
        // A stray next offset is that glyph's damage, not this one's.
        size_t next = i + 1 < offsets.size() ? tableStart + offsets[i + 1] : length;
        size_t end = next >= start && next <= length ? next : length;
        sShape glyph;
        sFillStyle fill;
        fill.Color = GlyphFillColor;
        glyph.Fills.push_back(fill);
        cBitReader reader(data + start, end - start);
        whole = ReadShapeRecords(reader, sStyleFormat(), glyph) && whole;
        edges += glyph.Edges.size();
        font.Glyphs.push_back(std::move(glyph));
    }
    return whole;
}

// DefineFont: the offset table begins the tag after the id; its first
// offset tells how many glyphs there are.
bool ReadFont1(const uint8_t* data, size_t length, sFont& font)
{
    cBitReader reader(data, length);
    reader.U16();
    uint16_t first = reader.U16();
    if (reader.Overrun())
        return false;
    std::vector<uint32_t> offsets(first / 2);
    cBitReader table(data + 2, length - 2);
    for (uint32_t& offset : offsets)
        offset = table.U16();
    return !table.Overrun() && ReadGlyphs(data, length, 2, offsets, font);
}

// DefineFont2 and 3: flags, name and glyph count before the offset table,
// whose offsets are 32 bits wide when the flags say so.
bool ReadFont2(const uint8_t* data, size_t length, sFont& font)
{
    cBitReader reader(data, length);
    reader.U16();
    uint8_t flags = reader.U8();
    reader.U8();  // language
    reader.Skip(reader.U8());
    uint16_t count = reader.U16();
    if (reader.Overrun())
        return false;
    size_t tableStart = reader.BytePosition();
    bool wideOffsets = flags & 0x08;
    std::vector<uint32_t> offsets(count);
    for (uint32_t& offset : offsets)
        offset = wideOffsets ? reader.U32() : reader.U16();
    return !reader.Overrun() && ReadGlyphs(data, length, tableStart, offsets, font);
}

}  // namespace

bool ReadFont(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sFont& font)
{
    font = sFont();
    if (length < 2)
        return false;
    id = static_cast<uint16_t>(data[0] | data[1] << 8);
    switch (tagCode) {
    case SwfTag::DefineFont:
        return ReadFont1(data, length, font);
    case SwfTag::DefineFont2:
        return ReadFont2(data, length, font);
    case SwfTag::DefineFont3:
        font.EmSize = 1024 * 20;  // glyphs in twentieths of the older fonts' units
        return ReadFont2(data, length, font);
    default:
        return false;
    }
}
