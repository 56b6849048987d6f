#include "player/swf/font_info.h"

#include <vector>

#include "player/swf/font.h"
#include "player/swf/bit_reader.h"

namespace {

// Font names may end with a NUL of their own.
std::string ReadName(cBitReader& reader)
{
    uint8_t length = reader.U8();
    std::string name;
    for (uint8_t i = 0; i < length && !reader.Overrun(); ++i) {
        char c = static_cast<char>(reader.U8());
        if (c != '\0')
            name += c;
    }
    return name;
}

// The glyphs of a DefineFont a DefineFontInfo tells about stop at this many codes.
constexpr size_t MaxInfoCodes = 1u << 16;

// DefineFontInfo2 has a language code after the flags.
bool ReadInfoTag(cBitReader& reader, bool withLanguage, sFontInfo& font)
{
    font.Name = ReadName(reader);
    uint8_t flags = reader.U8();
    font.Italic = (flags & 0x04) != 0;
    font.Bold = (flags & 0x02) != 0;
    bool wideCodes = (flags & 0x01) != 0;
    if (withLanguage)
        reader.U8();
    if (reader.Overrun())
        return false;
    // The codes of the font's glyphs fill the rest of the tag.
    font.Codes.clear();
    while (reader.Remaining() >= (wideCodes ? 2u : 1u) && font.Codes.size() < MaxInfoCodes)
        font.Codes.push_back(wideCodes ? reader.U16() : reader.U8());
    return true;
}

bool ReadLayoutFont(uint16_t tagCode, const uint8_t* data, size_t length, sFontInfo& font)
{
    cBitReader reader(data, length);
    reader.U16();  // the id, read by the caller
    uint8_t flags = reader.U8();
    bool hasLayout = (flags & 0x80) != 0;
    bool wideOffsets = (flags & 0x08) != 0;
    bool wideCodes = (flags & 0x04) != 0;
    font.Italic = (flags & 0x02) != 0;
    font.Bold = (flags & 0x01) != 0;
    reader.U8();  // language
    font.Name = ReadName(reader);
    uint16_t glyphs = reader.U16();
    size_t tableStart = reader.BytePosition();
    // The offsets table ends with the offset of the code table.
    reader.Skip(static_cast<size_t>(glyphs) * (wideOffsets ? 4 : 2));
    uint32_t codeTable = wideOffsets ? reader.U32() : reader.U16();
    if (reader.Overrun() || tableStart + codeTable > length)
        return false;
    cBitReader codes(data + tableStart + codeTable, length - tableStart - codeTable);
    std::vector<uint16_t>& characters = font.Codes;
    characters.assign(glyphs, 0);
    for (uint16_t& code : characters)
        code = wideCodes ? codes.U16() : codes.U8();
    font.EmSize = tagCode == SwfTag::DefineFont3 ? 20480 : 1024;
    if (!hasLayout || codes.Overrun())
        return !codes.Overrun();
    font.HasLayout = true;
    font.Ascent = codes.U16();
    font.Descent = codes.U16();
    font.Leading = codes.S16();
    for (uint16_t code : characters)
        font.Advances[code] = codes.S16();
    return !codes.Overrun();
}

}  // namespace

bool ReadFontInfo(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sFontInfo& font)
{
    cBitReader reader(data, length);
    id = reader.U16();
    if (reader.Overrun())
        return false;
    switch (tagCode) {
    case SwfTag::DefineFont:
        return true;
    case SwfTag::DefineFontInfo:
    case SwfTag::DefineFontInfo2:
        return ReadInfoTag(reader, tagCode == SwfTag::DefineFontInfo2, font);
    case SwfTag::DefineFont2:
    case SwfTag::DefineFont3:
        return ReadLayoutFont(tagCode, data, length, font);
    default:
        return false;
    }
}
