// Text laid out in lines: where lines break, where characters stand, and
// how margins and indents narrow the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        if (c.WrapWidth > 0) {
            EXPECT_LE(line.Width, c.WrapWidth);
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

}  // namespace
