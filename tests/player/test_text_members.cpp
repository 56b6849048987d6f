// The members the text classes declare, with their attributes and the
// file versions they exist in, and the keyboard focus Selection reads and
// moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/reached_objects.h"
#include "tests/player/traced_movie.h"

namespace {

constexpr uint16_t Attributes = PropertyFlag::DontEnum | PropertyFlag::DontDelete | PropertyFlag::ReadOnly;
constexpr int Absent = -1;

struct sMemberCase {
    std::vector<const char*> Owner;  // the path from the global object
    const char* Name;
    int Version;
    int Flags;  // its attributes, or Absent where movies of the version do not see it
    bool Accessor;
};

class TextMembers : public ::testing::TestWithParam<sMemberCase> {};

// The member a case names, or null where movies of its version do not see it.
const cObject::sProperty* Member(const cObject& globals, const sMemberCase& c)
{
    const cObject* owner = &globals;
    for (const char* step : c.Owner) {
        const cObject::sProperty* property = owner->FindProperty(step, c.Version);
        if (property == nullptr || !property->Value.Is(eValueKind::Object))
            return nullptr;
        owner = property->Value.AsObject().get();
    }
    const cObject::sProperty* member = owner->FindProperty(c.Name, c.Version);
    return member != nullptr && !HiddenFromVersion(member->Flags, c.Version) ? member : nullptr;
}

TEST_P(TextMembers, AreDeclaredAsTheReferenceLists)
{
    const sMemberCase& c = GetParam();
    tObjectRef globals = MakeGlobalObject(c.Version);
    const cObject::sProperty* member = Member(*globals, c);
    if (c.Flags == Absent) {
        EXPECT_EQ(member, nullptr);
    } else if (member == nullptr) {
        ADD_FAILURE() << c.Name << " is missing";
    } else {
        EXPECT_EQ(member->Flags & Attributes, c.Flags);
        EXPECT_EQ(member->Accessors != nullptr, c.Accessor);
    }
    // The built-ins hold one another; emptying them lets them go.
    cReachedObjects().ReleaseAll(globals);
}

const std::vector<const char*> Snapshots = {"TextSnapshot", "prototype"};
const std::vector<const char*> Fields = {"TextField", "prototype"};
const std::vector<const char*> SelectionObject = {"Selection"};
const std::vector<const char*> TextField = {"TextField"};
const std::vector<const char*> Sheets = {"TextField", "StyleSheet", "prototype"};
constexpr int Hidden = PropertyFlag::DontEnum;
constexpr int HiddenPermanent = PropertyFlag::DontEnum | PropertyFlag::DontDelete;
constexpr int Locked = Attributes;

INSTANTIATE_TEST_SUITE_P(
    Reference, TextMembers,
    ::testing::Values(sMemberCase{Snapshots, "getCount", 5, Absent, false},
                      sMemberCase{Snapshots, "getCount", 6, 0, false},
                      sMemberCase{Snapshots, "findText", 8, 0, false},
                      sMemberCase{SelectionObject, "setFocus", 5, Locked, false},
                      sMemberCase{SelectionObject, "getBeginIndex", 8, Locked, false},
                      sMemberCase{SelectionObject, "addListener", 6, Locked, false},
                      sMemberCase{Fields, "text", 5, 0, true},
                      sMemberCase{Fields, "htmlText", 7, 0, true},
                      sMemberCase{Fields, "tabIndex", 7, 0, true},
                      sMemberCase{Fields, "gridFitType", 7, 0, false},
                      sMemberCase{Fields, "gridFitType", 8, PropertyFlag::ReadOnly, false},
                      sMemberCase{Fields, "replaceText", 6, Absent, false},
                      sMemberCase{Fields, "replaceText", 7, HiddenPermanent, false},
                      sMemberCase{Fields, "getTextFormat", 5, Absent, false},
                      sMemberCase{Fields, "getTextFormat", 6, HiddenPermanent, false},
                      sMemberCase{Fields, "addListener", 5, Absent, false},
                      sMemberCase{Fields, "broadcastMessage", 6, HiddenPermanent, false},
                      sMemberCase{TextField, "StyleSheet", 6, Absent, false},
                      sMemberCase{TextField, "StyleSheet", 7, Hidden, false},
                      sMemberCase{Sheets, "parseCSS", 7, Hidden | PropertyFlag::DontDelete, false},
                      sMemberCase{Sheets, "transform", 8, Hidden | PropertyFlag::DontDelete, false}));

class KeyboardFocus : public TracedMovie {};

std::string PushNull()
{
    return OpWith(0x96, std::string(1, '\x02'));
}

std::string Selection(const std::string& method, const std::vector<std::string>& arguments)
{
    return CallMethod(GetVar("Selection"), method, arguments);
}

std::string MakeField(const std::string& name, int depth)
{
    return Discard(CallMethod(GetVar("this"), "createTextField",
                              {PushString(name), PushInt(depth), PushInt(0), PushInt(0), PushInt(100), PushInt(20)}));
}

// setFocus takes fields, and null; a path that names nothing leaves the
// focus where it was. The field losing the focus hears whom to, then
// Selection's listeners hear each move once, with the object that had it
// and the one that has it.
TEST_F(KeyboardFocus, SelectionMovesThePlayersFocusAndTellsItsListeners)
{
    std::string heard = Function("heard", {"before", "after"},
                                 Trace(PushString("moved")) + Trace(GetVar("before")) + Trace(GetVar("after")));
    std::string script =
        MakeField("a", 1) + MakeField("b", 2) + heard + SetVar("l", NewObject("Object", {})) +
        Function("killed", {"next"}, Trace(PushString("a loses it to")) + Trace(GetVar("next"))) +
        SetMember(GetVar("a"), "onKillFocus", GetVar("killed")) +
        SetMember(GetVar("l"), "onSetFocus", GetVar("heard")) + Discard(Selection("addListener", {GetVar("l")})) +
        Trace(Selection("getFocus", {})) + Trace(Selection("setFocus", {GetVar("a")})) +
        Trace(Selection("getFocus", {})) + Trace(Selection("setFocus", {GetVar("a")})) +
        Trace(Selection("setFocus", {GetVar("b")})) + Trace(Selection("getFocus", {})) +
        Trace(Selection("setFocus", {PushString("nowhere")})) + Trace(Selection("getFocus", {})) +
        Trace(Selection("setFocus", {PushNull()})) + Trace(Selection("getFocus", {}));
    tLines lines = RunScript("", script, 8);
    tLines expected = {"null",      "moved",         "null",      "_level0.a", "true",      "_level0.a",
                       "true",      "a loses it to", "_level0.b", "moved",     "_level0.a", "_level0.b",
                       "true",      "_level0.b",     "false",     "_level0.b", "moved",     "_level0.b",
                       "null",      "true",          "null"};
    EXPECT_EQ(lines, expected);
}

// A field given the focus again selects all its text again, silently; the
// selection a script set stays while the field keeps the focus.
TEST_F(KeyboardFocus, GivingAFieldTheFocusAgainSelectsAllItsText)
{
    auto replace = [](const char* text) {
        return Discard(CallMethod(GetVar("f"), "replaceSel", {PushString(text)})) +
               Trace(GetMember(GetVar("f"), "text"));
    };
    std::string script =
        MakeField("f", 1) + SetMember(GetVar("f"), "text", PushString("abc")) +
        SetMember(GetVar("f"), "onSetFocus", Function("", {}, Trace(PushString("heard")))) +
        Discard(Selection("setFocus", {GetVar("f")})) +
        Discard(Selection("setSelection", {PushInt(1), PushInt(1)})) + replace("|") + replace("-") +
        Discard(Selection("setFocus", {GetVar("f")})) + replace("+");
    EXPECT_EQ(RunScript("", script, 7), (tLines{"heard", "a|bc", "a|-bc", "+"}));
}

class FieldListeners : public TracedMovie {};

// Whether two values are equal, as == compares them.
std::string Equals(const std::string& left, const std::string& right)
{
    return left + right + Op(0x49);
}

// Every field's object is a broadcaster that listens to itself, those the
// TextField constructor makes too; its listeners are its own.
TEST_F(FieldListeners, EachFieldListensToItself)
{
    auto listeners = [](const std::string& field) { return GetMember(GetVar(field), "_listeners"); };
    std::string script =
        MakeField("f", 1) + MakeField("g", 2) + Trace(GetMember(listeners("f"), "length")) +
        Trace(Equals(GetMember(listeners("f"), "0"), GetVar("f"))) + SetVar("l", NewObject("Object", {})) +
        SetMember(GetVar("l"), "onChanged", Function("", {"a"}, Trace(GetVar("a")))) +
        Discard(CallMethod(GetVar("f"), "addListener", {GetVar("l")})) +
        Trace(GetMember(listeners("f"), "length")) + Trace(GetMember(listeners("g"), "length")) +
        Discard(CallMethod(GetVar("f"), "broadcastMessage", {PushString("onChanged"), PushString("heard")})) +
        SetVar("n", NewObject("TextField", {})) + Trace(GetMember(listeners("n"), "length")) +
        Trace(Equals(GetMember(listeners("n"), "0"), GetVar("n")));
    EXPECT_EQ(RunScript("", script, 8), (tLines{"1", "true", "2", "1", "heard", "1", "true"}));
}

struct sFieldPropertyCase {
    const char* Property;
    std::string Setup;  // run on the field f before the property is read
    const char* Read;
};

class FieldProperties : public TracedMovie, public ::testing::WithParamInterface<sFieldPropertyCase> {};

std::string OnField(const char* property, const std::string& value)
{
    return SetMember(GetVar("f"), property, value);
}

// What the properties of version 8 and the scroll positions of a field of
// one line read after a script set them, and when a field gives markup.
TEST_P(FieldProperties, ReadBackAsTheReferenceKeepsThem)
{
    const sFieldPropertyCase& c = GetParam();
    std::string script = MakeField("f", 1) + c.Setup + Trace(GetMember(GetVar("f"), c.Property));
    EXPECT_EQ(RunScript("", script, 8), (tLines{c.Read})) << c.Property;
}

INSTANTIATE_TEST_SUITE_P(
    Reference, FieldProperties,
    ::testing::Values(
        sFieldPropertyCase{"antiAliasType", "", "normal"},
        sFieldPropertyCase{"antiAliasType", OnField("antiAliasType", PushString("advanced")), "advanced"},
        sFieldPropertyCase{"antiAliasType", OnField("antiAliasType", PushString("sharp")), "normal"},
        sFieldPropertyCase{"gridFitType", "", "pixel"},
        sFieldPropertyCase{"gridFitType", OnField("gridFitType", PushString("subpixel")), "subpixel"},
        sFieldPropertyCase{"gridFitType", OnField("gridFitType", PushString("none")), "none"},
        sFieldPropertyCase{"gridFitType", OnField("gridFitType", PushString("SUBPIXEL")), "pixel"},
        sFieldPropertyCase{"sharpness", OnField("sharpness", PushInt(500)), "500"},
        sFieldPropertyCase{"thickness", OnField("thickness", PushInt(-7)), "-7"},
        sFieldPropertyCase{"scroll", OnField("scroll", PushInt(5)), "1"},
        sFieldPropertyCase{"hscroll", OnField("hscroll", PushInt(10)), "0"},
        sFieldPropertyCase{"scroll",
                           OnField("multiline", PushBoolean(true)) + OnField("text", PushString("a\nb\nc\nd\ne\nf\ng")) +
                               OnField("scroll", PushInt(3)),
                           "3"},
        sFieldPropertyCase{"hscroll", OnField("text", PushString(std::string(60, 'W'))) + OnField("hscroll", PushInt(7)),
                           "7"},
        sFieldPropertyCase{"filters", "", ""},
        sFieldPropertyCase{"length", OnField("text", PushString("a\r\nb\n")), "5"},
        sFieldPropertyCase{"htmlText", OnField("text", PushString("a")), "a"},
        sFieldPropertyCase{"htmlText",
                           OnField("text", PushString("a")) +
                               OnField("styleSheet", NewObject("Object", {})),
                           "<P ALIGN=\"LEFT\"><FONT FACE=\"Times New Roman\" SIZE=\"12\" COLOR=\"#000000\" "
                           "LETTERSPACING=\"0\" KERNING=\"0\">a</FONT></P>"}));

struct sFocusCase {
    const char* Label;
    int Version;
    bool FocusEnabled;  // of the clip c and of the root
    std::vector<std::string> Arguments;
    const char* Returned;
    const char* Focused;
};

class FocusTargets : public TracedMovie, public ::testing::WithParamInterface<sFocusCase> {};

// What setFocus returns and where the focus goes, for clips (those whose
// focusEnabled is true take it), fields and nothing, by version.
TEST_P(FocusTargets, TakeTheFocusAsTheReferenceDoes)
{
    const sFocusCase& c = GetParam();
    std::string script = Discard(CallMethod(GetVar("this"), "createEmptyMovieClip", {PushString("c"), PushInt(1)})) +
                         MakeField("f", 2);
    if (c.FocusEnabled) {
        script += SetMember(GetVar("c"), "focusEnabled", PushBoolean(true)) +
                  SetMember(GetVar("this"), "focusEnabled", PushBoolean(true));
    }
    script += Trace(Selection("setFocus", c.Arguments)) + Trace(Selection("getFocus", {}));
    EXPECT_EQ(RunScript("", script, static_cast<uint8_t>(c.Version)), (tLines{c.Returned, c.Focused})) << c.Label;
}

INSTANTIATE_TEST_SUITE_P(
    Reference, FocusTargets,
    ::testing::Values(sFocusCase{"a focusable clip, version 8", 8, true, {GetVar("c")}, "false", "_level0.c"},
                      sFocusCase{"a focusable clip, version 9", 9, true, {GetVar("c")}, "true", "_level0.c"},
                      sFocusCase{"a plain clip", 8, false, {GetVar("c")}, "false", "null"},
                      sFocusCase{"the root", 8, true, {GetVar("_level0")}, "false", "null"},
                      sFocusCase{"a field", 7, false, {GetVar("f")}, "true", "_level0.f"},
                      sFocusCase{"no argument", 8, false, {}, "false", "null"},
                      sFocusCase{"undefined", 8, false, {PushUndefined()}, "true", "null"}));


struct sFormatRangeCase {
    const char* Label;
    std::vector<std::string> Arguments;
    const char* Bold;  // what the format's bold reads
};

class FormatRanges : public TracedMovie, public ::testing::WithParamInterface<sFormatRangeCase> {};

// getTextFormat of "abcd", "bc" bold: a single index makes the range of
// one character before both ends are clamped to the text, so an index
// below 0 or past the end, like an end at or before the beginning, makes
// an empty range, whose format has every attribute null.
TEST_P(FormatRanges, AnEmptyRangeHasNoFormat)
{
    const sFormatRangeCase& c = GetParam();
    std::string script = MakeField("f", 1) + SetMember(GetVar("f"), "text", PushString("abcd")) +
                         SetVar("b", NewObject("TextFormat", {})) +
                         SetMember(GetVar("b"), "bold", PushBoolean(true)) +
                         Discard(CallMethod(GetVar("f"), "setTextFormat", {PushInt(1), PushInt(3), GetVar("b")})) +
                         Trace(GetMember(CallMethod(GetVar("f"), "getTextFormat", c.Arguments), "bold"));
    EXPECT_EQ(RunScript("", script, 8), (tLines{c.Bold})) << c.Label;
}

INSTANTIATE_TEST_SUITE_P(
    Reference, FormatRanges,
    ::testing::Values(sFormatRangeCase{"the whole text", {}, "null"},
                      sFormatRangeCase{"one character", {PushInt(1)}, "true"},
                      sFormatRangeCase{"an index below 0", {PushInt(-1)}, "null"},
                      sFormatRangeCase{"an index past the end", {PushInt(9)}, "null"},
                      sFormatRangeCase{"a range from below 0", {PushInt(-1), PushInt(1)}, "false"},
                      sFormatRangeCase{"an end past the text", {PushInt(1), PushInt(30)}, "null"},
                      sFormatRangeCase{"a bold range", {PushInt(1), PushInt(3)}, "true"},
                      sFormatRangeCase{"an end before the beginning", {PushInt(3), PushInt(2)}, "null"},
                      sFormatRangeCase{"an empty range", {PushInt(2), PushInt(2)}, "null"},
                      sFormatRangeCase{"a range past the end", {PushInt(30), PushInt(35)}, "null"}));

}  // namespace
