#include "player/text/text_metrics.h"

#include <algorithm>
#include <cctype>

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
constexpr double AscentFactor = 0.9;
constexpr double DescentFactor = 0.25;
// Lines stop counting beyond this many, however long the text.
constexpr size_t MaxMeasuredLines = 1u << 16;

bool IsSerif(const std::string& font)
{
    std::string lower;
    for (char c : font)
        lower += static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return lower.find("times") != std::string::npos || lower == "_serif" || lower.find("serif") == 0 ||
           lower.find("georgia") != std::string::npos;
}

struct sLine {
    double Width = 0;
    double Height = 0;
};

// Lays out characters into lines, breaking at '\r' and, past wrapWidth, at
// the last space of the line.
class cLineBreaker {
public:
    explicit cLineBreaker(double wrapWidth) : WrapWidth(wrapWidth) {}

    void Add(char32_t c, const sTextFormat& format, const sFontInfo* font = nullptr)
    {
        if (Lines.size() >= MaxMeasuredLines)
            return;
        double height = LineHeight(format, font);
        if (c == U'\r') {
            Current.Height = std::max(Current.Height, height);
            Finish();
            return;
        }
        double advance = CharacterAdvance(c, format, font) + format.LetterSpacing.value_or(0);
        if (WrapWidth > 0 && c != U' ' && Current.Width + advance > WrapWidth && Current.Width > 0) {
            // The word moves to the next line when the line has a space before it.
            if (LastSpaceWidth > 0) {
                double carried = Current.Width - LastSpaceWidth;
                Current.Width = LastSpaceWidth - SpaceAdvance;
                Finish();
                Current.Width = carried;
            } else {
                Finish();
            }
        }
        if (c == U' ') {
            SpaceAdvance = advance;
            LastSpaceWidth = Current.Width + advance;
        }
        Current.Width += advance;
        Current.Height = std::max(Current.Height, height);
    }

    sTextExtent Extent(const sTextFormat& last)
    {
        if (Current.Height == 0)
            Current.Height = LineHeight(last);
        Finish();
        sTextExtent extent;
        for (const sLine& line : Lines) {
            extent.Width = std::max(extent.Width, line.Width);
            extent.Height += line.Height;
        }
        return extent;
    }

private:
    void Finish()
    {
        Lines.push_back(Current);
        Current = sLine();
        LastSpaceWidth = 0;
    }

    double WrapWidth;
    std::vector<sLine> Lines;
    sLine Current;
    double LastSpaceWidth = 0;  // the line's width up to and with its last space
    double SpaceAdvance = 0;
};

}  // namespace

double CharacterAdvance(char32_t c, const sTextFormat& format, const sFontInfo* font)
{
    double size = format.Size.value_or(12);
    if (font != nullptr && font->HasLayout) {
        auto found = font->Advances.find(static_cast<uint32_t>(c));
        return found == font->Advances.end() ? 0 : size * found->second / font->EmSize;
    }
    short advance = OtherAdvance;
    if (c >= 0x20 && c <= 0x7E)
        advance = (IsSerif(format.Font.value_or("")) ? SerifAdvances : SansAdvances)[c - 0x20];
    else if (c >= 0x2E80 && c <= 0xFFEF)
        advance = WideAdvance;
    else if (c == U'\t')
        advance = 4 * OtherAdvance;
    return size * advance / 1000.0;
}

double Ascent(const sTextFormat& format, const sFontInfo* font)
{
    double size = format.Size.value_or(12);
    return font != nullptr && font->HasLayout ? size * font->Ascent / font->EmSize : size * AscentFactor;
}

double Descent(const sTextFormat& format, const sFontInfo* font)
{
    double size = format.Size.value_or(12);
    return font != nullptr && font->HasLayout ? size * font->Descent / font->EmSize : size * DescentFactor;
}

double LineHeight(const sTextFormat& format, const sFontInfo* font)
{
    return Ascent(format, font) + Descent(format, font) + format.Leading.value_or(0);
}

sTextExtent MeasureText(const cFormattedText& text, double wrapWidth, const tFontFinder& fonts)
{
    if (text.Length() == 0)
        return sTextExtent();
    cLineBreaker breaker(wrapWidth);
    size_t index = 0;
    for (const sTextRun& run : text.Runs()) {
        const sFontInfo* font = fonts ? fonts(run.Format) : nullptr;
        for (size_t i = 0; i < run.Length; ++i)
            breaker.Add(text.Text()[index + i], run.Format, font);
        index += run.Length;
    }
    return breaker.Extent(text.Runs().empty() ? sTextFormat() : text.Runs().back().Format);
}

sTextExtent MeasureText(const std::u32string& text, const sTextFormat& format, double wrapWidth)
{
    cLineBreaker breaker(wrapWidth);
    for (char32_t c : text)
        breaker.Add(c, format);
    return breaker.Extent(format);
}
