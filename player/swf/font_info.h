#pragma once
// What text fields need of an embedded font: its name, whether it is bold
// or italic, and the advance of each character it has (DefineFont2 and
// DefineFont3 with layout; DefineFont with DefineFontInfo names only).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace SwfTag {
constexpr uint16_t DefineFontInfo = 13;
constexpr uint16_t DefineFontInfo2 = 62;
}  // namespace SwfTag

struct sFontInfo {
    std::string Name;
    bool Bold = false;
    bool Italic = false;
    // The character code of each glyph, by glyph index.
    std::vector<uint16_t> Codes;
    // Advances per character code, in units of EmSize.
    std::map<uint32_t, int16_t> Advances;
    double EmSize = 1024;
    uint16_t Ascent = 0, Descent = 0;
    int16_t Leading = 0;
    bool HasLayout = false;
};

// Reads the font tags above; false when the tag is none of them or damaged.
// DefineFontInfo only sets the name, bold and italic of the font it names.
bool ReadFontInfo(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sFontInfo& font);
