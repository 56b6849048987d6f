// Typing into input fields: what restrict allows, and keys and characters
// reaching the field the mouse gave the focus, its variable and onChanged.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "movie_writer/action_writer.h"
#include "movie_writer/text_writer.h"
#include "player/text/text_editing.h"
#include "player/text/text_field.h"
#include "tests/player/traced_movie.h"

namespace {

// One restrict text with characters that must pass and characters that must be refused. The lists
// end at their zero character, so an empty list checks nothing.
struct sRestrictCase {
    const char32_t* Restrict;
    const char32_t* Allowed;
    const char32_t* Refused;
};

class Restrict : public ::testing::TestWithParam<sRestrictCase> {};

TEST_P(Restrict, AllowsWhatItNames)
{
    const sRestrictCase& c = GetParam();
    for (const char32_t* allowed = c.Allowed; *allowed != 0; ++allowed)
        EXPECT_TRUE(RestrictAllows(c.Restrict, *allowed)) << static_cast<char>(*allowed);
    for (const char32_t* refused = c.Refused; *refused != 0; ++refused)
        EXPECT_FALSE(RestrictAllows(c.Restrict, *refused)) << static_cast<char>(*refused);
}

INSTANTIATE_TEST_SUITE_P(Texts, Restrict,
                         ::testing::Values(sRestrictCase{U"", U"", U"a1 "}, sRestrictCase{U"abc", U"abc", U"dA"},
                                           sRestrictCase{U"A-Z0-9", U"AQZ059", U"a-"},
                                           sRestrictCase{U"^0-9", U"a -", U"05"},
                                           sRestrictCase{U"a-z^q", U"apz", U"qA"},
                                           sRestrictCase{U"\\-\\^\\\\", U"-^\\", U"a"}));

// An input field of 100 × 20 pixels at (0, 0) showing "typed", at most
// five characters, with an onChanged that traces the text.
class InputField : public TracedMovie {
protected:
    // Runs settings in the first frame's script, after onChanged is set, then clicks the field to
    // give it the focus, without which typing would not reach it. The mouse works in twips: (100,
    // 100) is 5 pixels right and down, inside the box. Lines is cleared last, so a test sees only
    // what its own typing traced.
    void Start(const std::string& settings = "")
    {
        sTestEditText field;
        field.Id = 1;
        field.Variable = "typed";
        field.MaxLength = 5;
        std::string onChanged = SetMember(GetVar("f"), "onChanged", Function("", {"field"}, Trace(GetMember(GetVar("field"), "text"))));
        Load(DefineEditText(field) + PlaceObject2({1, 1, false, false, 0, 0, "f"}) + DoAction(onChanged + settings) +
                 ShowFrame(),
             6);
        Play(1);
        Player.MouseMove(100, 100);
        Player.MouseDown();
        Player.MouseUp();
        Lines.clear();
    }

    void Type(const std::u32string& text)
    {
        for (char32_t c : text)
            Player.TypeCharacter(c);
    }

    void Key(int code)
    {
        Player.KeyDown(code);
        Player.KeyUp(code);
    }
};

TEST_F(InputField, TypingFillsTheFieldAndItsVariableWithinMaxChars)
{
    Start();
    Type(U"abcdefg");
    EXPECT_EQ(Player.GetVariable("typed"), "abcde");
    // One call of onChanged for each character taken; 'f' and 'g' exceed the five allowed and
    // cause none.
    EXPECT_EQ(Lines, (tLines{"a", "ab", "abc", "abcd", "abcde"}));
    // Backspace leaves "abcd" with the caret at 4, Left moves it to 3, and Delete takes the 'd'
    // after it. The caret then stands at the end of "abc", where XY goes.
    Key(EditingKey::Backspace);
    Key(EditingKey::Left);
    Key(EditingKey::Delete);
    EXPECT_EQ(Player.GetVariable("typed"), "abc");
    Type(U"XY");
    EXPECT_EQ(Player.GetVariable("typed"), "abcXY");
}

TEST_F(InputField, ShiftWithArrowsSelectsWhatTypingReplaces)
{
    Start();
    Type(U"abcd");
    Key(EditingKey::Home);
    Key(EditingKey::Right);
    // The caret is at 1, so two steps with Shift held select "bc", which the typed "-" replaces.
    Player.KeyDown(16);  // Shift held
    Key(EditingKey::Right);
    Key(EditingKey::Right);
    Player.KeyUp(16);
    Type(U"-");
    EXPECT_EQ(Player.GetVariable("typed"), "a-d");
    Key(EditingKey::End);
    Type(U"!");
    EXPECT_EQ(Player.GetVariable("typed"), "a-d!");
}

TEST_F(InputField, RestrictAndReadOnlyFieldsRefuseCharacters)
{
    Start(SetMember(GetVar("f"), "restrict", PushString("0-9")));
    Type(U"a1b2");
    EXPECT_EQ(Player.GetVariable("typed"), "12");
    // A second Start loads the movie afresh, so "12" is gone and the variable is expected to stay
    // empty.
    Start(SetMember(GetVar("f"), "type", PushString("dynamic")));
    Type(U"xy");
    Key(EditingKey::Backspace);
    EXPECT_EQ(Player.GetVariable("typed"), "");
    EXPECT_EQ(Lines, tLines{});
}

TEST_F(InputField, ClicksOnMarkupLinksOpenThem)
{
    sTestEditText field;
    field.Id = 1;
    field.Html = true;
    field.ReadOnly = true;
    field.NoSelect = true;
    field.HasText = true;
    field.Text = "<a href=\"http://example.com/x\" target=\"_blank\">LINK</a> plain<br><a href=\"file:///C:/x.exe\">RUN</a>";
    // Loaded without Start, as this field needs neither the focus nor an onChanged.
    Load(DefineEditText(field) + PlaceObject2({1, 1, false, false, 0, 0, "f"}) + ShowFrame(), 6);
    Play(1);
    Lines.clear();
    // On the link, on plain text, and on a link to a program, which stays closed.
    for (auto [x, y] : {std::pair{100, 160}, {900, 160}, {100, 450}}) {
        Player.MouseMove(x, y);
        Player.MouseDown();
        Player.MouseUp();
    }
    EXPECT_EQ(Lines, tLines{"link http://example.com/x _blank"});
}

}  // namespace
