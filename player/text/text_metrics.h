#pragma once
// How large text is: the advance of each character and the height of
// each line, in pixels. The measures of fonts of the system ("device
// fonts") are not read from the system: their advances come from fixed
// tables of the player's own, one for serif faces (Times New Roman, the
// default, and "_serif"), one for typewriter faces (every character 0.6
// of the size) and one for the others, in thousandths of the font size; a
// line reaches 0.9 times the size above its base line and 0.25 times
// below. Text therefore lays out alike on every system, and the glyphs
// of metric-compatible faces fit it. An embedded font's measures are
// scaled to the size in whole twips, the rest dropped, as the reference
// measures them; letter spacing counts in whole twips too.
#include <functional>

#include "player/swf/font_info.h"
#include "player/text/formatted_text.h"

struct sTextExtent {
    double Width = 0;   // of the widest line
    double Height = 0;  // of all lines
};

// The embedded font text of a format is measured with, or null for the
// device fonts. An embedded font's own advances and heights count; its
// characters without a glyph take no room.
using tFontFinder = std::function<const sFontInfo*(const sTextFormat& format)>;

// The advance of one character in format (and font, when not null), in
// pixels, without the format's letter spacing.
double CharacterAdvance(char32_t c, const sTextFormat& format, const sFontInfo* font = nullptr);
// Whether c takes room at all: an embedded font's characters without a
// glyph take none, not even the letter spacing.
bool TakesRoom(char32_t c, const sFontInfo* font);
// The format's letter spacing in pixels, in whole twips.
double LetterSpacing(const sTextFormat& format);
// Pixels in whole twips (to the nearest), and in whole pixels below them
// (the text measures scripts read).
double TwipsOf(double pixels);
double WholePixels(double pixels);
// The height of a line of text in format, in pixels: its ascent above the
// base line, its descent below and the format's leading.
double LineHeight(const sTextFormat& format, const sFontInfo* font = nullptr);
double Ascent(const sTextFormat& format, const sFontInfo* font = nullptr);
double Descent(const sTextFormat& format, const sFontInfo* font = nullptr);

// The space between a text field's border and its text, in pixels.
constexpr double TextFieldGutter = 2;

// The extent of text laid out in lines: lines break at '\r' and, when
// wrapWidth is above 0, between words where a line would pass wrapWidth.
sTextExtent MeasureText(const cFormattedText& text, double wrapWidth, const tFontFinder& fonts = nullptr);
// The extent of plain text in one format.
sTextExtent MeasureText(const std::u32string& text, const sTextFormat& format, double wrapWidth);
