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

}  // namespace
