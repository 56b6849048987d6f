// Objects as scripts see them: what "__proto__" holds and where lookups go
// from there, broadcasters and their listeners, and arrays sorted with
// every flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/script_expressions.h"
#include "tests/player/traced_movie.h"

namespace {

class ScriptObjects : public TracedMovie, protected sScriptExpressions {
protected:
    struct sCase {
        std::string Script;
        tLines Expected;
    };

    void ExpectTraces(const std::vector<sCase>& cases, uint8_t version)
    {
        for (const sCase& test : cases)
            EXPECT_EQ(RunScript("", test.Script, version), test.Expected) << "case " << &test - cases.data();
    }
};

}  // namespace

TEST_F(ScriptObjects, ProtoHoldsWhateverIsAssignedAndOnlyAnObjectIsFollowed)
{
    const std::string object = SetVar("o", PushInt(0) + Op(0x43));
    auto assign = [](const std::string& value) { return SetMember(GetVar("o"), "__proto__", value); };
    const std::string proto = Trace(TypeOf(GetMember(GetVar("o"), "__proto__")));
    const std::string inherits = Trace(TypeOf(GetMember(GetVar("o"), "toString")));
    const std::string own = Trace(Method(GetMember(GetMember(GetVar("Object"), "prototype"), "hasOwnProperty"), "call",
                                         {GetVar("o"), PushString("__proto__")}));
    const std::string remove = Trace(GetVar("o") + PushString("__proto__") + Op(0x3A));
    const std::string isObject = Trace(GetVar("o") + GetVar("Object") + Op(0x54));
    ExpectTraces(
        {
            {object + assign(PushString("text")) + proto + inherits + isObject, {"string", "undefined", "false"}},
            {object + assign(PushInt(3)) + proto + inherits, {"number", "undefined"}},
            {object + assign(PushUndefined()) + proto + inherits, {"undefined", "undefined"}},
            // The value stays until an object comes back.
            {object + assign(PushString("text")) + assign(GetMember(GetVar("Object"), "prototype")) + proto + inherits +
                 isObject,
             {"object", "function", "true"}},
            // Still an own property, hidden and permanent as before.
            {object + assign(PushString("text")) + own + remove + proto, {"true", "false", "string"}},
        },
        7);
}
