#include "player/text/text_metrics.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "player/swf/swf_movie.h"
#include "player/text/text_layout.h"

namespace {

// Advances of the characters ' ' to '~' in thousandths of the size.
const short SansAdvances[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};
const short SerifAdvances[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};

// Characters outside the tables: half the size, East Asian ones the whole size.
constexpr short OtherAdvance = 500;
constexpr short WideAdvance = 1000;
constexpr short MonospaceAdvance = 600;
constexpr double AscentFactor = 0.9;
constexpr double DescentFactor = 0.25;
std::string Lower(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsSerif(const std::string& lower)
{
    return lower.find("times") != std::string::npos || lower == "_serif" || lower.find("serif") == 0 ||
           lower.find("georgia") != std::string::npos;
}

// Typewriter faces give every character the same advance.
bool IsMonospace(const std::string& lower)
{
    return lower == "_typewriter" || lower.find("courier") != std::string::npos ||
           lower.find("mono") != std::string::npos;
}

}  // namespace

namespace {

// The font size in twips, as the reference keeps it.
double SizeInTwips(const sTextFormat& format)
{
    return std::round(format.Size.value_or(12) * TwipsPerPixel);
}

// units of an embedded font's em square at the format's size, in pixels:
// whole twips, the rest dropped.
double EmbeddedMeasure(double units, const sTextFormat& format, const sFontInfo& font)
{
    return std::trunc(units * SizeInTwips(format) / font.EmSize) / TwipsPerPixel;
}

}  // namespace

double TwipsOf(double pixels)
{
    return std::round(pixels * TwipsPerPixel);
}

double CharacterAdvance(char32_t c, const sTextFormat& format, const sFontInfo* font)
{
    if (font != nullptr && font->HasLayout) {
        auto found = font->Advances.find(static_cast<uint32_t>(c));
        return found == font->Advances.end() ? 0 : EmbeddedMeasure(found->second, format, *font);
    }
    short advance = OtherAdvance;
    std::string face = Lower(format.Font.value_or(""));
    if (c >= 0x20 && c <= 0x7E)
        advance = IsMonospace(face) ? MonospaceAdvance : (IsSerif(face) ? SerifAdvances : SansAdvances)[c - 0x20];
    else if (c >= 0x2E80 && c <= 0xFFEF)
        advance = WideAdvance;
    return format.Size.value_or(12) * advance / 1000.0;
}

bool TakesRoom(char32_t c, const sFontInfo* font)
{
    return font == nullptr || !font->HasLayout || font->Advances.count(static_cast<uint32_t>(c)) > 0;
}

double LetterSpacing(const sTextFormat& format)
{
    return TwipsOf(format.LetterSpacing.value_or(0)) / TwipsPerPixel;
}

double Ascent(const sTextFormat& format, const sFontInfo* font)
{
    return font != nullptr && font->HasLayout ? EmbeddedMeasure(font->Ascent, format, *font)
                                              : format.Size.value_or(12) * AscentFactor;
}

double Descent(const sTextFormat& format, const sFontInfo* font)
{
    return font != nullptr && font->HasLayout ? EmbeddedMeasure(font->Descent, format, *font)
                                              : format.Size.value_or(12) * DescentFactor;
}

double LineHeight(const sTextFormat& format, const sFontInfo* font)
{
    return Ascent(format, font) + Descent(format, font) + format.Leading.value_or(0);
}

double WholePixels(double pixels)
{
    return std::floor(TwipsOf(pixels) / TwipsPerPixel);
}

sTextExtent MeasureText(const cFormattedText& text, double wrapWidth, const tFontFinder& fonts)
{
    return LayOutText(text, {wrapWidth, false}, fonts).Extent();
}

sTextExtent MeasureText(const std::u32string& text, const sTextFormat& format, double wrapWidth)
{
    if (text.empty())
        return {0, LineHeight(format)};
    cFormattedText formatted;
    formatted.Append(text, format);
    return MeasureText(formatted, wrapWidth);
}
