// Text laid out in lines: where lines break, where characters stand, and
// how margins and indents narrow the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/text/text_field.h"
#include "player/text/text_layout.h"

namespace {

// Arial-like advances: at size 10 'W' is 9.44 pixels, 'A' 6.67, ' ' 2.78.
sTextFormat Sans(double size = 10)
{
    sTextFormat format;
    format.Font = "_sans";
    format.Size = size;
    return format;
}

std::vector<std::string> LineTexts(const sTextLayout& layout)
{
    std::vector<std::string> lines;
    for (const sTextLine& line : layout.Lines) {
        std::string shown;
        for (size_t i = line.Begin; i < line.End; ++i)
            if (layout.Characters[i].Character != U'\r')
                shown += static_cast<char>(layout.Characters[i].Character);
        lines.push_back(shown);
    }
    return lines;
}

struct sBreakCase {
    const char* Text;
    double WrapWidth;
    std::vector<std::string> Lines;
};

class LineBreaks : public ::testing::TestWithParam<sBreakCase> {};

TEST_P(LineBreaks, BreakAfterParagraphsAndBetweenWords)
{
    const sBreakCase& c = GetParam();
    cFormattedText text;
    text.Append(DecodeText(c.Text, true), Sans());
    sTextLayout layout = LayOutText(text, {c.WrapWidth, false});
    EXPECT_EQ(LineTexts(layout), c.Lines);
    double top = 0;
    for (const sTextLine& line : layout.Lines) {
        EXPECT_DOUBLE_EQ(line.Top, top);
        top += line.Height;
        // A line passes the room only by the space it wrapped at.
        if (c.WrapWidth > 0 && line.End > line.Begin) {
            bool space = layout.Characters[line.End - 1].Character == U' ';
            EXPECT_LE(space ? layout.Characters[line.End - 1].X : line.Width, c.WrapWidth);
        }
        for (size_t i = line.Begin; i < line.End; ++i) {
            EXPECT_GE(layout.Characters[i].X, -1e-9);
            if (i > line.Begin) {
                EXPECT_GE(layout.Characters[i].X, layout.Characters[i - 1].X);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaks,
    ::testing::Values(sBreakCase{"AB CD", 0, {"AB CD"}}, sBreakCase{"AB\rCD\r", 0, {"AB", "CD", ""}},
                      // 'WWW ' is 31.1 pixels: the next word moves on.
                      sBreakCase{"WWW WWW WWW", 50, {"WWW ", "WWW ", "WWW"}},
                      // The space that passes the room stays on its line.
                      sBreakCase{"WWW WWW", 29, {"WWW ", "WWW"}},
                      // A word longer than the room breaks where it reaches it.
                      sBreakCase{"WWWWWWWW", 30, {"WWW", "WWW", "WW"}},
                      sBreakCase{"AB CD\rEF GH", 20, {"AB ", "CD", "EF ", "GH"}}));

TEST(TextLayout, MarginsAndIndentsNarrowTheirLines)
{
    sTextFormat format = Sans();
    format.LeftMargin = 5;
    format.RightMargin = 5;
    format.Indent = 10;
    cFormattedText text;
    text.Append(U"WWW WWW WWW", format);
    // 60 pixels less the margins leave 50; the first line loses 10 more.
    sTextLayout layout = LayOutText(text, {60, false});
    ASSERT_EQ(layout.Lines.size(), 3u);
    EXPECT_DOUBLE_EQ(layout.Lines[0].Indent, 15);
    EXPECT_DOUBLE_EQ(layout.Lines[0].Room, 40);
    EXPECT_DOUBLE_EQ(layout.Lines[1].Indent, 5);
    EXPECT_DOUBLE_EQ(layout.Lines[1].Room, 50);
    // The carried word starts its line.
    EXPECT_DOUBLE_EQ(layout.Characters[layout.Lines[1].Begin].X, 0);
}

TEST(TextLayout, PasswordsShowStarsAndLinesTakeTheirTallestCharacter)
{
    cFormattedText text;
    text.Append(U"ab", Sans(10));
    text.Append(U"c", Sans(20));
    sTextLayout layout = LayOutText(text, {0, true});
    ASSERT_EQ(layout.Characters.size(), 3u);
    for (const sPlacedCharacter& placed : layout.Characters)
        EXPECT_EQ(placed.Character, U'*');
    EXPECT_EQ(layout.Characters[2].Index, 2u);
    EXPECT_EQ(layout.Characters[2].Run, 1u);
    ASSERT_EQ(layout.Lines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.Lines[0].Ascent, Ascent(Sans(20)));
    EXPECT_DOUBLE_EQ(layout.Lines[0].Height, LineHeight(Sans(20)));
}

// An embedded font of the em square DefineFont3 uses: 'Q' 16000 units,
// 'e' 11560, ' ' 5320; ascent 21900, descent 6000.
sFontInfo EmbeddedFont()
{
    sFontInfo font;
    font.EmSize = 20480;
    font.Advances = {{U'Q', 16000}, {U'e', 11560}, {U' ', 5320}};
    font.Ascent = 21900;
    font.Descent = 6000;
    font.HasLayout = true;
    return font;
}

struct sMeasureCase {
    const char32_t* Text;
    double Size, LetterSpacing, Leading;
    eTextAlign Align;
    double WrapWidth;
    double Width, Height;  // in twips
    std::vector<double> TabStops = {};
};

class EmbeddedMeasures : public ::testing::TestWithParam<sMeasureCase> {};

TEST_P(EmbeddedMeasures, CountWholeTwipsPerCharacter)
{
    const sMeasureCase& c = GetParam();
    sFontInfo font = EmbeddedFont();
    sTextFormat format = Sans(c.Size);
    format.LetterSpacing = c.LetterSpacing;
    format.Leading = c.Leading;
    format.Align = c.Align;
    if (!c.TabStops.empty())
        format.TabStops = c.TabStops;
    cFormattedText text;
    text.Append(c.Text, format);
    sTextExtent extent = MeasureText(text, c.WrapWidth, [&font](const sTextFormat&) { return &font; });
    EXPECT_DOUBLE_EQ(TwipsOf(extent.Width), c.Width);
    EXPECT_DOUBLE_EQ(TwipsOf(extent.Height), c.Height);
}

// At size 10 'Q' is 156.25 twips, 'e' 112.89, ' ' 51.95, the ascent 213.87
// and the descent 58.59: each counts its whole twips.
INSTANTIATE_TEST_SUITE_P(
    Texts, EmbeddedMeasures,
    ::testing::Values(sMeasureCase{U"Q", 10, 0, 0, eTextAlign::Left, 0, 156, 271},
                      sMeasureCase{U"Q e", 10, 0, 0, eTextAlign::Left, 0, 319, 271},
                      // Letter spacing of 0.1 pixels is 2 twips after each character
                      // that has a glyph; '#' has none and takes no room.
                      sMeasureCase{U"Q#e", 10, 0.1, 0, eTextAlign::Left, 0, 272, 271},
                      // One line counts its leading, more lines all but the last's.
                      sMeasureCase{U"Q", 10, 0, 2, eTextAlign::Left, 0, 156, 311},
                      sMeasureCase{U"Q\rQ\rQ", 10, 0, 2, eTextAlign::Left, 0, 156, 893},
                      // A wrapped line keeps the space it wrapped at when aligned
                      // left and leaves it out otherwise; spaces before the end
                      // of a paragraph count in every alignment.
                      sMeasureCase{U"QQQ QQQ", 10, 0, 0, eTextAlign::Left, 30, 519, 542},
                      sMeasureCase{U"QQQ QQQ", 10, 0, 0, eTextAlign::Right, 30, 468, 542},
                      sMeasureCase{U"Q  \re", 10, 0, 0, eTextAlign::Center, 0, 258, 542},
                      sMeasureCase{U"Q  \re", 10, 0, 0, eTextAlign::Right, 0, 258, 542},
                      // A tab moves on to the next multiple of 2.7 times the size
                      // (540 twips), or to the first tab stop past it; past the
                      // last stop it moves nothing.
                      sMeasureCase{U"Q\tQ", 10, 0, 0, eTextAlign::Left, 0, 696, 271},
                      sMeasureCase{U"Q\tQ\tQ", 10, 0, 0, eTextAlign::Left, 0, 756, 271, {10, 30}},
                      sMeasureCase{U"Q\tQ", 10, 0, 0, eTextAlign::Left, 0, 312, 271, {5}}));

TEST(TextMetrics, ScriptsReadWholePixelsOfWholeTwips)
{
    EXPECT_EQ(WholePixels(7.8), 7);
    EXPECT_EQ(WholePixels(164.0 - 1e-9), 164);
    EXPECT_EQ(WholePixels(0.049), 0);
    EXPECT_EQ(TwipsOf(0.1), 2);
}

struct sAutoSizeCase {
    eAutoSize AutoSize;
    bool WordWrap;
    int32_t XMin, XMax, YMax;
};

class FieldsSizingThemselves : public ::testing::TestWithParam<sAutoSizeCase> {};

TEST_P(FieldsSizingThemselves, FitTheirBoxToTheirText)
{
    const sAutoSizeCase& c = GetParam();
    cTextField field(nullptr, Sans(10), 8);
    field.Bounds = {0, 1000, 0, 100};
    field.AutoSize = c.AutoSize;
    field.WordWrap = c.WordWrap;
    field.SetPlainText("AB");
    for (int read = 0; read < 2; ++read) {
        const sTwipsRect& box = field.Box();
        EXPECT_EQ(box.XMin, c.XMin);
        EXPECT_EQ(box.XMax, c.XMax);
        EXPECT_EQ(box.YMin, 0);
        EXPECT_EQ(box.YMax, c.YMax);
    }
}

// "AB" is 13.34 pixels wide (267 twips) and 11.5 high (230 twips); the
// gutter adds 40 twips on each side.
INSTANTIATE_TEST_SUITE_P(Sizes, FieldsSizingThemselves,
                         ::testing::Values(sAutoSizeCase{eAutoSize::None, false, 0, 1000, 100},
                                           sAutoSizeCase{eAutoSize::Left, false, 0, 347, 310},
                                           sAutoSizeCase{eAutoSize::Right, false, 653, 1000, 310},
                                           sAutoSizeCase{eAutoSize::Center, false, 326, 673, 310},
                                           sAutoSizeCase{eAutoSize::Right, true, 0, 1000, 310}));

}  // namespace
