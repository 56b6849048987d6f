// Text fields: the markup of htmlText read and written back, fields that
// show timeline variables, and markup and tags that try to break the player.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/text_writer.h"
#include "player/render/draw_list.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/swf/edit_text.h"
#include "player/swf/font.h"
#include "player/text/html_text.h"
#include "tests/player/square_fonts.h"
#include "tests/player/traced_movie.h"

namespace {

std::u32string Wide(const std::string& text)
{
    return DecodeText(text, true);
}

std::string Narrow(const std::u32string& text)
{
    return EncodeText(text, true);
}

// The markup of a paragraph in the default format.
std::string Paragraph(const std::string& inner, const std::string& align = "LEFT")
{
    return "<P ALIGN=\"" + align +
           "\"><FONT FACE=\"Times New Roman\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" "
           "KERNING=\"0\">" +
           inner + "</FONT></P>";
}

struct sHtmlCase {
    const char* Markup;
    const char* Text;  // the plain text it reads as ('\r' between paragraphs)
    std::string Written;  // the markup written back
};

class HtmlRoundTrip : public ::testing::TestWithParam<sHtmlCase> {};

// The markup of a field of many lines.
const sHtmlOptions ManyLines{false, true};

TEST_P(HtmlRoundTrip, ReadsTextAndWritesTheMarkupBack)
{
    const sHtmlCase& c = GetParam();
    cFormattedText text;
    ReadHtml(Wide(c.Markup), DefaultTextFormat(), ManyLines, text);
    EXPECT_EQ(Narrow(text.Text()), c.Text);
    EXPECT_EQ(Narrow(WriteHtml(text)), c.Written);
    // What was written reads as the same text, its last paragraph ended,
    // and writes the same again.
    cFormattedText again;
    ReadHtml(WriteHtml(text), DefaultTextFormat(), ManyLines, again);
    std::string ended = c.Text;
    if (ended.empty() || ended.back() != '\r')
        ended += '\r';
    EXPECT_EQ(Narrow(again.Text()), ended);
    EXPECT_EQ(Narrow(WriteHtml(again)), c.Written);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlRoundTrip,
    ::testing::Values(
        sHtmlCase{"plain", "plain", Paragraph("plain")},
        sHtmlCase{"<p align='right'>a</p><p>b</p>", "a\rb\r", Paragraph("a", "RIGHT") + Paragraph("b")},
        sHtmlCase{"one<br>two", "one\rtwo", Paragraph("one") + Paragraph("two")},
        sHtmlCase{"<b>bold</b> and <i><u>both</u></i>", "bold and both",
                  Paragraph("<B>bold</B> and <I><U>both</U></I>")},
        sHtmlCase{"<FONT COLOR='#ff0000' SIZE='+2'>red</FONT>", "red",
                  "<P ALIGN=\"LEFT\"><FONT FACE=\"Times New Roman\" SIZE=\"14\" COLOR=\"#FF0000\" "
                  "LETTERSPACING=\"0\" KERNING=\"0\">red</FONT></P>"},
        sHtmlCase{"a<font size='20'>b<b>c</b></font>d", "abcd",
                  Paragraph("a<FONT SIZE=\"20\">b<B>c</B></FONT>d")},
        sHtmlCase{"<font face='x'>a<font size='20'>b</font></font>c", "abc",
                  "<P ALIGN=\"LEFT\"><FONT FACE=\"x\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" "
                  "KERNING=\"0\">a<FONT SIZE=\"20\">b<FONT FACE=\"Times New Roman\" SIZE=\"12\">c</FONT></FONT>"
                  "</FONT></P>"},
        sHtmlCase{"<a href='u' target='t'>link</a>", "link", Paragraph("<A HREF=\"u\" TARGET=\"t\">link</A>")},
        sHtmlCase{"&lt;&amp;&gt;&quot;&#65;&#x42;&bogus;", "<&>\"AB&bogus;",
                  Paragraph("&lt;&amp;&gt;&quot;AB&amp;bogus;")},
        sHtmlCase{"<li>item</li>", "item\r",
                  "<LI><FONT FACE=\"Times New Roman\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" "
                  "KERNING=\"0\">item</FONT></LI>"},
        sHtmlCase{"<textformat indent='3' leftmargin='1'><p>x</p></textformat>", "x\r",
                  "<TEXTFORMAT LEFTMARGIN=\"1\" INDENT=\"3\">" + Paragraph("x") + "</TEXTFORMAT>"},
        sHtmlCase{"<unknown>kept</unknown> <b>open", "kept open", Paragraph("kept <B>open</B>")},
        sHtmlCase{"cut <b", "cut ", Paragraph("cut ")}));

struct sLineBreakCase {
    const char* Markup;
    bool Multiline;
    int Version;
    const char* Text;
};

class HtmlLineBreaks : public ::testing::TestWithParam<sLineBreakCase> {};

// Which tags break lines depends on whether the field shows many lines, and
// text of white space alone between tags on the movie's version.
TEST_P(HtmlLineBreaks, BreakAsTheFieldAndVersionSay)
{
    const sLineBreakCase& c = GetParam();
    cFormattedText text;
    ReadHtml(Wide(c.Markup), DefaultTextFormat(), {false, c.Multiline, c.Version}, text);
    EXPECT_EQ(Narrow(text.Text()), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlLineBreaks,
    ::testing::Values(sLineBreakCase{"<p>a</p>", false, 8, "a"}, sLineBreakCase{"<p>a</p>", true, 8, "a\r"},
                      sLineBreakCase{"<p></p>", true, 8, "\r"}, sLineBreakCase{"<p></p>", false, 8, ""},
                      sLineBreakCase{"<p>a</p>b", false, 7, "ab"}, sLineBreakCase{"<p>a</p>b", true, 7, "a\rb"},
                      sLineBreakCase{"a<p>b</p></p>c", true, 8, "ab\rc"},
                      sLineBreakCase{"a<br>b<sbr>c", false, 8, "ab\rc"},
                      sLineBreakCase{"a<br>b<sbr>c", true, 8, "a\rb\rc"},
                      sLineBreakCase{"a<li>b</li>", true, 8, "a\rb\r"}, sLineBreakCase{"a<li>b</li>", false, 8, "ab"},
                      sLineBreakCase{"a\nb", false, 8, "a\rb"},
                      sLineBreakCase{"<p>a</p>\n<p> </p>", true, 7, "a\r\r"},
                      sLineBreakCase{"<p>a</p>\n<p> </p>", true, 8, "a\r\r \r"},
                      sLineBreakCase{" <b> x </b> ", false, 6, " x "}));

struct sAlignCase {
    const char* Markup;
    bool Multiline;
    const char* Aligns;  // each character's alignment, by its first letter
};

class HtmlParagraphAligns : public ::testing::TestWithParam<sAlignCase> {};

// A paragraph's layout reaches to the next '\r', whether a tag or the text
// put it there; the '\r' of the text and what follows it take the layout of
// the tags open there.
TEST_P(HtmlParagraphAligns, ReachToTheParagraphsEnd)
{
    const sAlignCase& c = GetParam();
    cFormattedText text;
    ReadHtml(Wide(c.Markup), DefaultTextFormat(), {false, c.Multiline, 8}, text);
    std::string aligns;
    for (size_t i = 0; i < text.Length(); ++i)
        aligns += AlignName(text.FormatOver(i, i + 1).Align.value_or(eTextAlign::Left))[0];
    EXPECT_EQ(aligns, c.Aligns);
}

INSTANTIATE_TEST_SUITE_P(
    Markup, HtmlParagraphAligns,
    ::testing::Values(sAlignCase{"<p align='right'>ab</p>\rc", false, "rrll"},
                      sAlignCase{"<p align='right'>ab</p>\rc", true, "rrrll"},
                      sAlignCase{"<p align='right'>ab</p>c", false, "rrr"},
                      sAlignCase{"a<p align='center'>b\rc</p>d", false, "ccccc"},
                      sAlignCase{"a\r<p align='center'>b</p>", false, "llc"},
                      sAlignCase{"<p align='right'>a&#13;b</p>", true, "rrrr"}));

TEST(HtmlText, CondensedWhiteSpaceReadsAsSingleSpaces)
{
    cFormattedText text;
    ReadHtml(Wide("\n a \t\n b  "), DefaultTextFormat(), {true}, text);
    EXPECT_EQ(Narrow(text.Text()), "a b ");
}

struct sCondenseCase {
    const char* Markup;
    int Version;
    const char* Text;
};

class HtmlCondensedWhite : public ::testing::TestWithParam<sCondenseCase> {};

// Version 8 condenses white space across tags and drops it at the start;
// earlier versions condense it within the text between two tags only.
TEST_P(HtmlCondensedWhite, CondensesAsTheVersionSays)
{
    const sCondenseCase& c = GetParam();
    cFormattedText text;
    ReadHtml(Wide(c.Markup), DefaultTextFormat(), {true, false, c.Version}, text);
    EXPECT_EQ(Narrow(text.Text()), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Markup, HtmlCondensedWhite,
                         ::testing::Values(sCondenseCase{"\n a \t\n b  ", 8, "a b "},
                                           sCondenseCase{"\n a \t\n b  ", 7, " a b "},
                                           sCondenseCase{" <b> x </b> <i> y </i> ", 8, "x y "},
                                           sCondenseCase{" <b> x </b> <i> y </i> ", 7, " x  y "},
                                           sCondenseCase{"a<b> </b>b", 6, "ab"}));

TEST(HtmlText, HostileMarkupStaysWithinTheLimits)
{
    // Deep nesting, many runs, entities that never end and a tag that never closes.
    std::string markup;
    for (int i = 0; i < 5000; ++i)
        markup += "<b><font size='" + std::to_string(i % 50) + "'>x";
    markup += std::string(200000, '&') + "<p align='center'>" + std::string(400000, 'y') + "<never";
    cFormattedText text;
    ReadHtml(Wide(markup), DefaultTextFormat(), {}, text);
    EXPECT_EQ(text.Length(), MaxFieldCharacters);
    size_t covered = 0;
    for (const sTextRun& run : text.Runs())
        covered += run.Length;
    EXPECT_EQ(covered, text.Length());
    std::u32string written = WriteHtml(text);
    EXPECT_LT(written.size(), MaxTextLength + 1000);
}

TEST(FormattedText, FormatsSplitAndReadBackOverRanges)
{
    cFormattedText text;
    text.Replace(0, 0, U"abcdef", DefaultTextFormat());
    sTextFormat bold;
    bold.Bold = true;
    text.SetFormat(2, 4, bold);
    EXPECT_EQ(text.Runs().size(), 3u);
    EXPECT_EQ(text.FormatOver(2, 4).Bold, true);
    EXPECT_FALSE(text.FormatOver(0, 4).Bold.has_value());  // differs within the range
    EXPECT_EQ(text.FormatOver(0, 4).Font, "Times New Roman");
    text.Replace(1, 5, U"-", DefaultTextFormat());
    EXPECT_EQ(Narrow(text.Text()), "a-f");
    EXPECT_EQ(text.Runs().size(), 1u);
}

// A DefineEditText tag of id 2 showing variable, with initial text when not empty.
std::string EditText(const std::string& variable, const std::string& initial)
{
    cBitWriter writer;
    writer.U16(2);
    writer.Bits(11, 5);  // bounds of 11-bit numbers: 0 to 1000 twips
    writer.Bits(0, 11);
    writer.Bits(1000, 11);
    writer.Bits(0, 11);
    writer.Bits(400, 11);
    writer.Align();
    writer.U8(initial.empty() ? 0x00 : 0x80);  // has text
    writer.U8(0x00);
    return Tag(SwfTag::DefineEditText, writer.Bytes + Text(variable) + (initial.empty() ? "" : Text(initial)));
}

class TextFieldScripts : public TracedMovie {};

// A TextFormat's display is "inline", "none" or else "block": any other
// value, undefined and null too, makes it "block".
TEST_F(TextFieldScripts, ATextFormatsDisplayIsInlineNoneOrBlock)
{
    struct sCase {
        std::string Value;
        const char* Display;
    };
    const std::string pushNull = Op(0x96) + std::string("\x01\x00\x02", 3);
    const sCase cases[] = {
        {PushString("inline"), "inline"}, {PushString("none"), "none"}, {PushString("INLINE"), "block"},
        {PushInt(1), "block"},            {PushUndefined(), "block"},   {pushNull, "block"},
    };
    for (const sCase& test : cases) {
        std::string script = SetVar("f", NewObject("TextFormat", {})) +
                             SetMember(GetVar("f"), "display", PushString("inline")) +
                             SetMember(GetVar("f"), "display", test.Value) + Trace(GetMember(GetVar("f"), "display"));
        SCOPED_TRACE(test.Display);
        Lines.clear();
        EXPECT_EQ(RunScript("", script, 8), (tLines{test.Display}));
    }
}

TEST_F(TextFieldScripts, FieldsOfHugeTextsAndMissingGlyphsStayWithinTheirGlyphBound)
{
    // A field of the longest text a field keeps, on one line, in an embedded
    // font of one glyph whose codes table names characters it has no glyph for.
    sFontLayout layout;
    layout.Name = "One";
    layout.Codes = u"xyz";
    layout.Advances = {100, 100, 100};
    layout.Ascent = 800;
    cShapeBuilder glyph;
    glyph.Rectangle(0, -800, 500, 800, 1);
    sTestEditText field;
    field.Id = 2;
    field.Font = 1;
    field.UseOutlines = true;
    field.Variable = "shown";
    std::string script = SetVar("shown", CallMethod(NewObject("Array", {PushInt(1 << 20)}), "join", {PushString("xyz")}));
    Load(DefineLaidOutFont(1, {glyph}, layout) + DefineEditText(field) + PlaceObject2({1, 2, false, false, 0, 0, "f"}) +
             DoAction(script) + ShowFrame(),
         6);
    Play(1);
    cShapeLibrary shapes(*Player.Movie());
    tDrawList list = BuildDrawList(*Player.Root(), shapes);
    EXPECT_GT(list.size(), 1u);
    EXPECT_LE(list.size(), MaxFieldGlyphs + 3);
    cFrameBuffer picture;
    ASSERT_TRUE(picture.Resize(100, 20));
    RenderFrame(list, sAffine(), 0xFFFFFF, picture, MaxFrameWork, 1);
}

TEST_F(TextFieldScripts, DeviceFontFieldsDrawTheSystemsGlyphsWhereTheTextLaysThemOut)
{
    sTestEditText field;
    field.Id = 2;
    field.Bottom = 800;  // room for the line: the text is not masked
    field.HasText = true;
    field.Text = "ab#";
    std::string format = NewObject("TextFormat", {PushString("_sans"), PushInt(20), PushInt(0xFF0000), PushBoolean(true)});
    Load(DefineEditText(field) + PlaceObject2({1, 2, false, true, 1000, 500, "f"}) +
             DoAction(Discard(CallMethod(GetVar("f"), "setTextFormat", {format}))) + ShowFrame(),
         6);
    Play(1);
    auto fonts = std::make_shared<cSquareFonts>();
    cShapeLibrary shapes(*Player.Movie());
    shapes.UseDeviceFonts(fonts);
    tDrawList list = BuildDrawList(*Player.Root(), shapes);
    ASSERT_EQ(list.size(), 2u) << "a and b; the font has no #";
    // At 20 pixels: 400 twips an em; the text starts 2 pixels into the box,
    // its base line 0.9 em below that; b follows a's advance of 0.556 em.
    const double scale = 400.0 / DeviceGlyphEm;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(list[i].Matrix.A, scale, 1e-9);
        EXPECT_NEAR(list[i].Matrix.D, scale, 1e-9);
        EXPECT_NEAR(list[i].Matrix.Tx, 1040 + i * 0.556 * 400, 1e-6);
        EXPECT_NEAR(list[i].Matrix.Ty, 500 + 40 + 0.9 * 400, 1e-6);
        EXPECT_DOUBLE_EQ(list[i].Color.Multiply[0], 1);
        EXPECT_DOUBLE_EQ(list[i].Color.Multiply[1], 0);
    }
    ASSERT_FALSE(fonts->Asked.empty());
    EXPECT_EQ(fonts->Asked.front(), "Arial bold");
}

// Three lines of 13.8 pixels (12-pixel text), the first 2 pixels down in
// boxes of several heights: the first line shows however little of it
// the box holds, the others only whole.
TEST_F(TextFieldScripts, LinesAfterTheFirstShowOnlyWhenTheBoxHoldsThemWhole)
{
    const struct {
        int32_t Height;  // twips
        size_t Lines;
    } cases[] = {{200, 1}, {400, 1}, {592, 2}, {600, 2}, {800, 2}, {868, 3}, {1000, 3}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Height);
        sTestEditText field;
        field.Id = 2;
        field.Bottom = test.Height;
        field.Multiline = true;
        field.HasText = true;
        field.Text = "a\rb\rc";
        Load(DefineEditText(field) + PlaceObject2({1, 2}) + ShowFrame(), 6);
        Play(1);
        cShapeLibrary shapes(*Player.Movie());
        shapes.UseDeviceFonts(std::make_shared<cSquareFonts>());
        size_t glyphs = 0;
        for (const sDrawItem& item : BuildDrawList(*Player.Root(), shapes))
            glyphs += item.Kind == eDrawKind::Shape;
        EXPECT_EQ(glyphs, test.Lines);
    }
}

TEST_F(TextFieldScripts, FieldShowsItsVariableAndWritesItBack)
{
    std::string field = GetVar("field");
    tLines lines = RunScript(EditText("shown", "first") + PlaceObject2({1, 2, false, false, 0, 0, "field"}),
                             Trace(GetVar("shown")) + Trace(GetMember(field, "text")) +
                                 SetVar("shown", PushString("second")) + Trace(GetMember(field, "text")) +
                                 SetMember(field, "text", PushString("third")) + Trace(GetVar("shown")) +
                                 Trace(GetMember(field, "variable")),
                             8);
    EXPECT_EQ(lines, (tLines{"first", "first", "second", "third", "shown"}));
}

TEST_F(TextFieldScripts, SetVariableWinsOverTheInitialText)
{
    tLines lines = RunScript(DoAction(SetVar("shown", PushString("set before"))) + EditText("shown", "initial") +
                                 PlaceObject2({1, 2, false, false, 0, 0, "field"}),
                             Trace(GetMember(GetVar("field"), "text")), 8);
    EXPECT_EQ(lines, (tLines{"set before"}));
}

// A field given another variable shows its value, or, when it is not set,
// goes back to its first text and gives the variable that.
TEST_F(TextFieldScripts, AFieldGivenAnotherVariableShowsItOrGivesItTheFirstText)
{
    std::string field = GetVar("field");
    tLines lines = RunScript(EditText("shown", "first") + PlaceObject2({1, 2, false, false, 0, 0, "field"}),
                             SetVar("other", PushString("other's")) + SetMember(field, "variable", PushString("other")) +
                                 Trace(GetMember(field, "text")) + SetMember(field, "text", PushString("changed")) +
                                 SetMember(field, "variable", PushString("unset")) + Trace(GetMember(field, "text")) +
                                 Trace(GetVar("unset")) + Trace(GetVar("other")),
                             8);
    EXPECT_EQ(lines, (tLines{"other's", "first", "first", "changed"}));
}

TEST(EditTextTag, CutOffTagsAreRejected)
{
    std::string data = EditText("v", "text").substr(2);  // without the short tag header
    sEditTextDefinition text;
    EXPECT_TRUE(ReadEditText(reinterpret_cast<const uint8_t*>(data.data()), data.size(), text));
    EXPECT_EQ(text.VariableName, "v");
    EXPECT_EQ(text.InitialText, "text");
    for (size_t size = 0; size < 12; ++size) {
        sEditTextDefinition cut;
        EXPECT_FALSE(ReadEditText(reinterpret_cast<const uint8_t*>(data.data()), size, cut)) << size;
    }
}

// A CSMTextSettings tag: the field's id, two bits of anti-aliasing (1 is
// advanced), three of grid fitting, then thickness and sharpness.
TEST(TextFieldTags, TextSettingsGiveAntiAliasingGridFittingThicknessAndSharpness)
{
    struct sCase {
        uint8_t Flags;
        float Thickness, Sharpness;
        bool Advanced;
        int GridFit;
    };
    const sCase cases[] = {{0x48, 0, 0, true, 1}, {0x00, 1.5f, -100, false, 0}, {0x90, 0, 400, false, 2}};
    for (const sCase& c : cases) {
        std::string data("\x07\x00", 2);
        data += static_cast<char>(c.Flags);
        for (float number : {c.Thickness, c.Sharpness}) {
            char bytes[4];
            std::memcpy(bytes, &number, sizeof bytes);
            data.append(bytes, sizeof bytes);
        }
        data += '\0';
        uint16_t id = 0;
        sTextSettings settings;
        ASSERT_TRUE(ReadTextSettings(reinterpret_cast<const uint8_t*>(data.data()), data.size(), id, settings));
        EXPECT_EQ(id, 7);
        EXPECT_EQ(settings.Advanced, c.Advanced);
        EXPECT_EQ(settings.GridFit, c.GridFit);
        EXPECT_EQ(settings.Thickness, c.Thickness);
        EXPECT_EQ(settings.Sharpness, c.Sharpness);
        EXPECT_FALSE(ReadTextSettings(reinterpret_cast<const uint8_t*>(data.data()), 8, id, settings));
    }
}

}  // namespace
