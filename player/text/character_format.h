#pragma once
// The character and paragraph attributes of text in a text field, as the
// TextFormat objects of scripts carry them. Every attribute may be unset:
// a format read over a range of text leaves unset what differs within the
// range, and a format applied to text changes only what it sets.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/swf/edit_text.h"

struct sTextFormat {
    std::optional<std::string> Font;
    std::optional<double> Size;  // points (pixels at 100%)
    std::optional<uint32_t> Color;  // 0xRRGGBB
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Underline;
    std::optional<std::string> Url;
    std::optional<std::string> Target;
    // Paragraph attributes.
    std::optional<eTextAlign> Align;
    std::optional<double> LeftMargin;
    std::optional<double> RightMargin;
    std::optional<double> Indent;
    std::optional<double> Leading;
    std::optional<double> BlockIndent;
    std::optional<bool> Bullet;
    std::optional<std::vector<double>> TabStops;
    std::optional<double> LetterSpacing;
    std::optional<bool> Kerning;
    std::optional<std::string> Display;

    bool operator==(const sTextFormat& other) const;
    bool operator!=(const sTextFormat& other) const { return !(*this == other); }

    // Sets what other sets.
    void Apply(const sTextFormat& other);
    // Keeps only what other has set alike.
    void Intersect(const sTextFormat& other);
    // The paragraph attributes of this format only.
    sTextFormat ParagraphPart() const;
};

// The format a new text field's text has: a field of a movie takes its
// font, size, colour and layout from its definition; one a script makes
// has the player's defaults (Times New Roman, 12 points, black).
sTextFormat DefaultTextFormat();
// fontName, bold and italic come from the definition's font.
sTextFormat DefinitionTextFormat(const sEditTextDefinition& definition, const std::string& fontName, bool bold,
                                 bool italic);

// Align as scripts and the markup name it ("left", "right", "center",
// "justify"); parsing ignores case and gives nothing for other names.
const char* AlignName(eTextAlign align);
std::optional<eTextAlign> AlignNamed(const std::string& name);
