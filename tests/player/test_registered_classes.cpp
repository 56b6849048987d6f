// Clips placed on the timeline from symbols registered with classes, as
// compiled movies make them: an exported sprite, init actions that register
// its class, and placements of the sprite in the same frame or later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "tests/player/traced_movie.h"

namespace {

std::string Concat(const std::string& left, const std::string& right)
{
    return left + right + Op(0x47);
}

// A class whose constructor traces what it makes, after running body.
std::string ClassTracing(const std::string& name, const std::string& body = "")
{
    return Function(name, {}, body + Trace(Concat(PushString(name + " made "), GetVar("this._name"))));
}

std::string Register(const std::string& symbol, const std::string& constructor)
{
    return Discard(CallMethod(GetVar("Object"), "registerClass", {PushString(symbol), GetVar(constructor)}));
}

// Star, registered for "star", whose prototype gives shine().
std::string StarClass()
{
    return ClassTracing("Star") +
           SetMember(GetMember(GetVar("Star"), "prototype"), "shine",
                     Function("", {}, Return(Concat(PushString("shining "), GetVar("this._name"))))) +
           Register("star", "Star");
}

std::string PlaceBox()
{
    return PlaceObject2({1, 7, false, false, 0, 0, "box"});
}

std::string Shine()
{
    return DoAction(Trace(CallMethod(GetVar("box"), "shine", {})));
}

struct sClassCase {
    const char* Name;
    std::string Sprites;  // the sprites; sprite 7 is exported as "star"
    std::string Tags;
    int Frames;
    tLines Expected;
};

class RegisteredClasses : public TracedMovie, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(RegisteredClasses, PlacedClipsAreMadeAsTheirClassBeforeTheFrameScripts)
{
    const uint8_t version = GetParam();
    std::string empty = DefineSprite(7, 1, ShowFrame());
    // Sprite 8, exported as "dot", stands in sprite 7 as "inner".
    std::string nested = DefineSprite(8, 1, ShowFrame()) + ExportAssets(8, "dot") +
                         DefineSprite(7, 1, PlaceObject2({1, 8, false, false, 0, 0, "inner"}) + ShowFrame());
    std::string subclass = Function("Base", {}, Trace(Concat(PushString("Base of "), GetVar("this._name")))) +
                           ClassTracing("Star", Discard(CallMethod(GetVar("super"), "", {}))) +
                           GetVar("Star") + GetVar("Base") + Op(0x69) + Register("star", "Star");
    const std::vector<sClassCase> cases = {
        {"registered by the init actions of the frame that places it", empty,
         DoInitAction(7, StarClass()) + PlaceBox() + Shine() + ShowFrame(), 1, {"Star made box", "shining box"}},
        {"registered by a frame script before the frame that places it", empty,
         DoAction(StarClass()) + ShowFrame() + PlaceBox() + Shine() + ShowFrame(), 2,
         {"Star made box", "shining box"}},
        {"a parent is made before its children, and both before the parent's load event", nested,
         DoInitAction(7, StarClass() + ClassTracing("Dot") + Register("dot", "Dot")) +
             PlaceObject2WithEvents(1, 7, "box", {{0x01, Trace(PushString("load box"))}}, version) + ShowFrame(),
         1, {"Star made box", "Dot made inner", "load box"}},
        {"a subclass's constructor reaches its superclass's through super", empty,
         DoInitAction(7, subclass) + PlaceBox() + DoAction(Trace(GetVar("box") + GetVar("Base") + Op(0x54))) +
             ShowFrame(),
         1, {"Base of box", "Star made box", "true"}},
        {"a symbol that is not exported is not made as the class", empty + DefineSprite(9, 1, ShowFrame()),
         DoInitAction(7, StarClass()) + PlaceObject2({1, 9, false, false, 0, 0, "box"}) + Shine() + ShowFrame(), 1,
         {"undefined"}},
    };
    for (const sClassCase& test : cases) {
        Load(test.Sprites + ExportAssets(7, "star") + test.Tags, version);
        EXPECT_EQ(Play(test.Frames), test.Expected) << test.Name << ", version " << int(version);
    }
}

// A method of proto that calls super's foo, then traces its own name.
std::string FooCallingSuper(const std::string& proto, const std::string& name)
{
    return SetMember(proto, "foo",
                     Function("", {}, Discard(CallMethod(GetVar("super"), "foo", {})) + Trace(PushString(name))));
}

TEST_P(RegisteredClasses, ClassChainsMadeByExtends)
{
    // Three extends Two extends One; each class's foo calls super's first.
    std::string classes =
        Function("One", {}, "") + Function("Two", {}, "") + Function("Three", {}, "") + GetVar("Two") +
        GetVar("One") + Op(0x69) + GetVar("Three") + GetVar("Two") + Op(0x69) +
        SetMember(GetMember(GetVar("One"), "prototype"), "foo", Function("", {}, Trace(PushString("foo One")))) +
        FooCallingSuper(GetMember(GetVar("Two"), "prototype"), "foo Two") +
        FooCallingSuper(GetMember(GetVar("Three"), "prototype"), "foo Three");
    auto same = [](const std::string& left, const std::string& right) { return Trace(left + right + Op(0x66)); };
    const struct {
        const char* Name;
        std::string Script;
        tLines Expected;
    } cases[] = {
        {"the prototype extends makes inherits its constructor and hides the class above",
         same(GetMember(GetMember(GetVar("Three"), "prototype"), "constructor"), GetVar("One")) +
             same(GetMember(GetMember(GetVar("Three"), "prototype"), "__constructor__"), GetVar("Two")),
         {"true", "true"}},
        {"super in a method starts above the prototype of the object it is called on",
         Discard(CallMethod(NewObject("Three", {}), "foo", {})) +
             Discard(CallMethod(GetMember(GetVar("Three"), "prototype"), "foo", {})),
         {"foo One", "foo Two", "foo Three", "foo One", "foo Three"}},
        {"a function called bare has no super",
         Function("bare", {}, Trace(GetVar("super"))) + Discard(CallFunction("bare", {})), {"undefined"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(RunScript("", classes + test.Script, GetParam()), test.Expected) << test.Name;
}

INSTANTIATE_TEST_SUITE_P(FileVersions, RegisteredClasses, ::testing::Values(6, 7));

}  // namespace
