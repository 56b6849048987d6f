// The TextFormat objects of scripts: which attributes a movie of each
// version knows.
#include <gtest/gtest.h>

#include <string>

#include "movie_writer/action_writer.h"
#include "tests/player/traced_movie.h"

namespace {

class TextFormats : public TracedMovie {};

// kerning and letterSpacing come with version 8: before it a new format
// and the one a field gives have neither, and setting one keeps the value
// as any property of an object.
TEST_F(TextFormats, KerningAndLetterSpacingComeWithVersion8)
{
    struct sCase {
        uint8_t Version;
        tLines Lines;
    };
    const sCase cases[] = {
        {7, {"undefined", "undefined", "undefined", "7"}},
        {8, {"null", "false", "null", "7"}},
    };
    std::string script =
        SetVar("f", NewObject("TextFormat", {})) + Trace(GetMember(GetVar("f"), "kerning")) +
        Discard(CallMethod(GetVar("_root"), "createTextField", {PushString("t"), PushInt(1), PushInt(0), PushInt(0),
                                                                 PushInt(10), PushInt(10)})) +
        SetVar("g", CallMethod(GetMember(GetVar("_root"), "t"), "getTextFormat", {})) +
        Trace(GetMember(GetVar("g"), "kerning")) + Trace(GetMember(GetVar("f"), "letterSpacing")) +
        SetMember(GetVar("f"), "letterSpacing", PushString("7")) + Trace(GetMember(GetVar("f"), "letterSpacing"));
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Version);
        Lines.clear();
        EXPECT_EQ(RunScript("", script, test.Version), test.Lines);
    }
}

// The attributes are accessors that TextFormat puts on the prototype it has
// when an object of it is made, by `new` or by a field's getNewTextFormat;
// setNewTextFormat makes none. A replaced prototype has none until then.
TEST_F(TextFormats, AttributesGoOnThePrototypeTheClassHasWhenAnObjectIsMade)
{
    struct sCase {
        const char* Name;
        std::string Actions;
        const char* Line;
    };
    std::string field = GetMember(GetVar("_root"), "t");
    const sCase cases[] = {
        {"nothing", "", "false"},
        {"new", Discard(NewObject("TextFormat", {})), "true"},
        {"getNewTextFormat", Discard(CallMethod(field, "getNewTextFormat", {})), "true"},
        {"setNewTextFormat", Discard(CallMethod(field, "setNewTextFormat", {NewObject("Object", {})})), "false"},
    };
    std::string prototype = GetMember(GetVar("TextFormat"), "prototype");
    std::string setup =
        Discard(CallMethod(GetVar("_root"), "createTextField", {PushString("t"), PushInt(1), PushInt(0), PushInt(0),
                                                                 PushInt(10), PushInt(10)})) +
        SetMember(GetVar("TextFormat"), "prototype", NewObject("Object", {}));
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Name);
        Lines.clear();
        std::string script =
            setup + test.Actions + Trace(CallMethod(prototype, "hasOwnProperty", {PushString("size")}));
        EXPECT_EQ(RunScript("", script, 7), tLines{test.Line});
    }
}

// What is written to an attribute converts as the attribute's kind, an
// object by its own valueOf (numbers) or toString (texts).
TEST_F(TextFormats, AttributesConvertObjectsByTheirOwnMethods)
{
    struct sCase {
        const char* Attribute;
        const char* Line;
    };
    const sCase cases[] = {{"size", "13"}, {"color", "12"}, {"font", "named"}, {"bold", "true"}, {"leftMargin", "13"}};
    std::string value = ObjectOf({{"valueOf", Function("", {}, Return(PushString("12.6")))},
                                  {"toString", Function("", {}, Return(PushString("named")))}});
    for (const sCase& test : cases) {
        SCOPED_TRACE(test.Attribute);
        Lines.clear();
        std::string script = SetVar("f", NewObject("TextFormat", {})) + SetMember(GetVar("f"), test.Attribute, value) +
                             Trace(GetMember(GetVar("f"), test.Attribute));
        EXPECT_EQ(RunScript("", script, 7), tLines{test.Line});
    }
}

}  // namespace
