#include "player/text/text_layout.h"

#include <algorithm>

namespace {

struct sMeasure {
    double Ascent = 0;
    double Height = 0;
};

class cLayoutBuilder {
public:
    cLayoutBuilder(const sLayoutSettings& settings, sTextLayout& layout) : Settings(settings), Layout(layout) {}

    void Add(char32_t c, size_t index, size_t run, const sTextFormat& format, const sFontInfo* font)
    {
        if (Layout.Lines.size() >= MaxLaidOutLines)
            return;
        if (Layout.Characters.size() == Line.Begin)
            BeginLine(format);
        char32_t shown = Settings.Password && c != U'\r' ? U'*' : c;
        double advance = c == U'\r' ? 0 : CharacterAdvance(shown, format, font) + format.LetterSpacing.value_or(0);
        if (c != U'\r' && c != U' ' && Line.Room > 0 && Width + advance > Line.Room && Width > 0)
            Wrap(format);
        Layout.Characters.push_back({shown, index, run, Width});
        Measures.push_back({Ascent(format, font), LineHeight(format, font)});
        Width += advance;
        if (c == U' ') {
            SpaceEnd = Layout.Characters.size();
            SpaceAdvance = advance;
        }
        if (c == U'\r') {
            EndLine(Layout.Characters.size(), Width);
            ParagraphStart = true;
        }
    }

    // Ends the last line; one that holds nothing takes its height from last.
    void Finish(const sTextFormat& last)
    {
        if (Layout.Lines.size() >= MaxLaidOutLines)
            return;
        if (Layout.Characters.size() == Line.Begin) {
            BeginLine(last);
            Line.Ascent = Ascent(last);
            Line.Height = LineHeight(last);
        }
        EndLine(Layout.Characters.size(), Width);
    }

private:
    void BeginLine(const sTextFormat& format)
    {
        Line.Indent = format.LeftMargin.value_or(0) + format.BlockIndent.value_or(0) +
                      (ParagraphStart ? format.Indent.value_or(0) : 0);
        Line.Room = Settings.WrapWidth > 0
                        ? std::max(Settings.WrapWidth - Line.Indent - format.RightMargin.value_or(0), 0.0)
                        : 0;
        ParagraphStart = false;
    }

    // The word being laid out moves to a line of its own when the line has
    // a space before it; otherwise the line breaks before the character.
    void Wrap(const sTextFormat& format)
    {
        size_t end = Layout.Characters.size();
        if (SpaceEnd <= Line.Begin) {
            EndLine(end, Width);
            BeginLine(format);
            return;
        }
        size_t wordBegin = SpaceEnd;
        double carried = wordBegin < end ? Layout.Characters[wordBegin].X : Width;
        for (size_t i = wordBegin; i < end; ++i)
            Layout.Characters[i].X -= carried;
        double wordWidth = Width - carried;
        EndLine(wordBegin, carried - SpaceAdvance);
        BeginLine(format);
        Width = wordWidth;
    }

    // Closes the line holding characters [Line.Begin, end) at width.
    void EndLine(size_t end, double width)
    {
        Line.End = end;
        Line.Width = width;
        for (size_t i = Line.Begin; i < end; ++i) {
            Line.Ascent = std::max(Line.Ascent, Measures[i].Ascent);
            Line.Height = std::max(Line.Height, Measures[i].Height);
        }
        Line.Top = Top;
        Top += Line.Height;
        Layout.Lines.push_back(Line);
        Line = sTextLine();
        Line.Begin = end;
        Width = 0;
        SpaceEnd = 0;
    }

    const sLayoutSettings& Settings;
    sTextLayout& Layout;
    std::vector<sMeasure> Measures;  // of each character laid out
    sTextLine Line;                  // the line being laid out
    double Width = 0;                // of the line being laid out
    double Top = 0;
    size_t SpaceEnd = 0;  // just past the line's last space; at most Line.Begin for none
    double SpaceAdvance = 0;
    bool ParagraphStart = true;
};

}  // namespace

sTextExtent sTextLayout::Extent() const
{
    sTextExtent extent;
    for (const sTextLine& line : Lines) {
        extent.Width = std::max(extent.Width, line.Width);
        extent.Height += line.Height;
    }
    return extent;
}

sTextLayout LayOutText(const cFormattedText& text, const sLayoutSettings& settings, const tFontFinder& fonts)
{
    sTextLayout layout;
    if (text.Length() == 0)
        return layout;
    cLayoutBuilder builder(settings, layout);
    size_t index = 0;
    for (size_t run = 0; run < text.Runs().size(); ++run) {
        const sTextFormat& format = text.Runs()[run].Format;
        const sFontInfo* font = fonts ? fonts(format) : nullptr;
        for (size_t i = 0; i < text.Runs()[run].Length; ++i)
            builder.Add(text.Text()[index + i], index + i, run, format, font);
        index += text.Runs()[run].Length;
    }
    builder.Finish(text.Runs().back().Format);
    return layout;
}
