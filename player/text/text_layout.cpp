#include "player/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "player/swf/swf_movie.h"

namespace {

// Where a tab at x (from the start of its line) moves the text on to:
// the first of the paragraph's tab stops past x, or x itself when none
// is; without tab stops, the next multiple of 2.7 times the size.
double TabEnd(double x, const sTextFormat& format)
{
    double at = TwipsOf(x);
    if (!format.TabStops || format.TabStops->empty()) {
        double every = std::max(TwipsOf(format.Size.value_or(12) * 2.7), 1.0);
        return (std::floor(at / every) + 1) * every / TwipsPerPixel;
    }
    for (double stop : *format.TabStops) {
        if (TwipsOf(stop) > at)
            return TwipsOf(stop) / TwipsPerPixel;
    }
    return x;
}

// A character laid out, as it was given.
struct sEntry {
    char32_t Character;
    size_t Index, Run;
    const sTextFormat* Format;
    const sFontInfo* Font;
};

class cLayoutBuilder {
public:
    cLayoutBuilder(const sLayoutSettings& settings, sTextLayout& layout) : Settings(settings), Layout(layout) {}

    void Add(const sEntry& entry)
    {
        if (Layout.Lines.size() >= MaxLaidOutLines)
            return;
        const sTextFormat& format = *entry.Format;
        if (Layout.Characters.size() == Line.Begin)
            BeginLine(format);
        char32_t c = entry.Character;
        char32_t shown = Settings.Password && c != U'\r' ? U'*' : c;
        double advance = Advance(c, shown, format, entry.Font);
        bool breaks = c != U'\r' && c != U' ' && shown != U'\t';
        if (breaks && Line.Room > 0 && TwipsOf(Width + advance) > TwipsOf(Line.Room) && Width > 0) {
            Wrap();
            return Add(entry);
        }
        Layout.Characters.push_back({shown, entry.Index, entry.Run, Width});
        Entries.push_back(entry);
        Width += advance;
        if (c == U' ')
            SpaceEnd = Layout.Characters.size();
        if (c == U'\r') {
            EndLine(Layout.Characters.size(), Width);
            ParagraphStart = true;
        }
    }

    // Ends the last line; one that holds nothing takes its height from
    // last (in font).
    void Finish(const sTextFormat& last, const sFontInfo* font)
    {
        if (Layout.Lines.size() >= MaxLaidOutLines)
            return;
        if (Layout.Characters.size() == Line.Begin) {
            BeginLine(last);
            Line.Ascent = Ascent(last, font);
            Line.Height = Ascent(last, font) + Descent(last, font);
        }
        EndLine(Layout.Characters.size(), Width);
    }

private:
    // How far the character moves the line on: a tab to where it ends,
    // the end of a paragraph nowhere.
    double Advance(char32_t c, char32_t shown, const sTextFormat& format, const sFontInfo* font) const
    {
        if (shown == U'\t')
            return TabEnd(Width, format) - Width;
        if (c == U'\r' || !TakesRoom(shown, font))
            return 0;
        return CharacterAdvance(shown, format, font) + LetterSpacing(format);
    }

    void BeginLine(const sTextFormat& format)
    {
        Line.Indent = format.LeftMargin.value_or(0) + format.BlockIndent.value_or(0) +
                      (ParagraphStart ? format.Indent.value_or(0) : 0);
        Line.Room = Settings.WrapWidth > 0
                        ? std::max(Settings.WrapWidth - Line.Indent - format.RightMargin.value_or(0), 0.0)
                        : 0;
        Line.Leading = format.Leading.value_or(0);
        Line.Align = format.Align.value_or(eTextAlign::Left);
        ParagraphStart = false;
    }

    // The word being laid out moves to a line of its own when the line has
    // a space before it, its characters laid out again there; otherwise
    // the line breaks before the character.
    void Wrap()
    {
        size_t end = Layout.Characters.size();
        if (SpaceEnd <= Line.Begin) {
            EndLine(end, Width);
            return;
        }
        size_t wordBegin = SpaceEnd;
        std::vector<sEntry> word(Entries.begin() + static_cast<std::ptrdiff_t>(wordBegin), Entries.end());
        double carried = wordBegin < end ? Layout.Characters[wordBegin].X : Width;
        // A line aligned other than left leaves out the spaces it wrapped at.
        if (Line.Align != eTextAlign::Left) {
            size_t spaces = wordBegin;
            while (spaces > Line.Begin && Layout.Characters[spaces - 1].Character == U' ')
                --spaces;
            carried = Layout.Characters[spaces].X;
        }
        Layout.Characters.resize(wordBegin);
        Entries.resize(wordBegin);
        EndLine(wordBegin, carried);
        for (const sEntry& entry : word)
            Add(entry);
    }

    // Closes the line holding characters [Line.Begin, end) at width.
    void EndLine(size_t end, double width)
    {
        Line.End = end;
        Line.Width = width;
        for (size_t i = Line.Begin; i < end; ++i) {
            const sEntry& entry = Entries[i];
            Line.Ascent = std::max(Line.Ascent, Ascent(*entry.Format, entry.Font));
            Line.Height = std::max(Line.Height, Ascent(*entry.Format, entry.Font) + Descent(*entry.Format, entry.Font));
        }
        Line.Height += Line.Leading;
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
    std::vector<sEntry> Entries;  // each character laid out
    sTextLine Line;                  // the line being laid out
    double Width = 0;                // of the line being laid out
    double Top = 0;
    size_t SpaceEnd = 0;  // just past the line's last space; at most Line.Begin for none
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
    // The leading below the last line counts only when it is the only one.
    if (Lines.size() > 1)
        extent.Height -= Lines.back().Leading;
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
            builder.Add({text.Text()[index + i], index + i, run, &format, font});
        index += text.Runs()[run].Length;
    }
    const sTextFormat& last = text.Runs().back().Format;
    builder.Finish(last, fonts ? fonts(last) : nullptr);
    return layout;
}
