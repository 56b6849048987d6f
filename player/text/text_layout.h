#pragma once
// Text laid out in lines: where each character of a text stands, in
// pixels, and the lines it falls into. Lines break after '\r' and, when
// the text wraps, at the last space before a word that would pass the
// line's room (a word longer than the room breaks where it reaches it).
// A paragraph's left and right margins, block indent and first-line
// indent narrow the room of its lines; alignment is left to the drawing.
#include <cstddef>
#include <vector>

#include "player/text/text_metrics.h"

struct sPlacedCharacter {
    char32_t Character = 0;  // as shown: '*' for every character of a password
    size_t Index = 0;        // in the text
    size_t Run = 0;          // the run of the text it belongs to
    double X = 0;            // from the start of its line
};

struct sTextLine {
    size_t Begin = 0, End = 0;  // its characters in sTextLayout::Characters
    // Of its characters, with the spaces it wrapped at when aligned left.
    double Width = 0;
    double Ascent = 0;   // the highest ascent of its characters
    double Height = 0;   // the highest ascent and descent, and its leading
    double Leading = 0;  // of its paragraph
    eTextAlign Align = eTextAlign::Left;
    double Top = 0;     // from the top of the first line
    double Indent = 0;  // margin, block indent and first-line indent on the left
    double Room = 0;    // the width its paragraph leaves it when wrapping, else 0
};

struct sTextLayout {
    std::vector<sPlacedCharacter> Characters;
    std::vector<sTextLine> Lines;
    // The widest line and the height of all lines, the leading below the
    // last left out unless it is the only one.
    sTextExtent Extent() const;
};

struct sLayoutSettings {
    double WrapWidth = 0;  // 0: lines break only after '\r'
    bool Password = false;
};

// Lines stop beyond this many, however long the text.
constexpr size_t MaxLaidOutLines = size_t{1} << 16;

sTextLayout LayOutText(const cFormattedText& text, const sLayoutSettings& settings,
                       const tFontFinder& fonts = nullptr);
