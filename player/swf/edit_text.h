#pragma once
// The DefineEditText tag (code 37): a text field's bounds, its flags, the
// font and colour its text starts with, its layout, the name of the
// variable it shows and its first text; and the CSMTextSettings tag (code
// 74): how the glyphs of a field (or of static text) are drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/swf/swf_movie.h"

namespace SwfTag {
constexpr uint16_t DefineEditText = 37;
constexpr uint16_t CSMTextSettings = 74;
}  // namespace SwfTag

enum class eTextAlign : uint8_t { Left = 0, Right = 1, Center = 2, Justify = 3 };

struct sEditTextDefinition {
    uint16_t Id = 0;
    sTwipsRect Bounds;
    bool WordWrap = false;
    bool Multiline = false;
    bool Password = false;
    bool ReadOnly = false;
    bool AutoSize = false;
    bool NoSelect = false;
    bool Border = false;
    bool WasStatic = false;
    bool Html = false;
    bool UseOutlines = false;  // draws with the embedded font's glyphs
    bool HasFont = false;
    uint16_t FontId = 0;
    std::string FontClass;  // a font named by its class instead of an id
    uint16_t FontHeight = 0;  // twips
    bool HasTextColor = false;
    uint32_t TextColor = 0xFF000000;  // 0xAARRGGBB
    bool HasMaxLength = false;
    uint16_t MaxLength = 0;
    bool HasLayout = false;
    eTextAlign Align = eTextAlign::Left;
    uint16_t LeftMargin = 0;  // twips
    uint16_t RightMargin = 0;
    int16_t Indent = 0;  // read as signed, as the player does
    int16_t Leading = 0;
    std::string VariableName;
    bool HasText = false;
    std::string InitialText;
};

// Reads a DefineEditText tag's data; false when it is damaged or cut off
// before the variable name.
bool ReadEditText(const uint8_t* data, size_t size, sEditTextDefinition& text);

// The settings of a CSMTextSettings tag: "advanced" rather than "normal"
// anti-aliasing, fitting to the grid (0 none, 1 pixels, 2 subpixels), and
// the thickness and sharpness of advanced text.
struct sTextSettings {
    bool Advanced = false;
    int GridFit = 1;
    double Thickness = 0, Sharpness = 0;
};

// Reads a CSMTextSettings tag's data for the text of id; false when it is
// cut off.
bool ReadTextSettings(const uint8_t* data, size_t size, uint16_t& id, sTextSettings& settings);
