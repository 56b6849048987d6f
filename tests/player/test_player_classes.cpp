// The classes of the player around documents, geometry, files, its
// broadcasters and connections, as scripts see them: each case is a frame
// script of one file version and the lines it traces.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "movie_writer/action_writer.h"
#include "tests/player/traced_movie.h"

namespace {

using tArgs = std::vector<std::string>;

// A class of a flash package, as "flash.geom.Point".
std::string ClassOf(const std::string& package, const std::string& name)
{
    return GetMember(GetMember(GetVar("flash"), package), name);
}

std::string NewOf(const std::string& package, const std::string& name, const tArgs& arguments)
{
    return NewMethod(GetMember(GetVar("flash"), package), name, arguments);
}

std::string Point(const std::string& x, const std::string& y)
{
    return NewOf("geom", "Point", {x, y});
}

std::string Rect(int x, int y, int width, int height)
{
    return NewOf("geom", "Rectangle", {PushInt(x), PushInt(y), PushInt(width), PushInt(height)});
}

// The object's toString.
std::string Written(const std::string& objectActions)
{
    return CallMethod(objectActions, "toString", {});
}

// Traces the members of the object in variable, one line each.
std::string TraceMembers(const std::string& variable, const tArgs& names)
{
    std::string actions;
    for (const std::string& name : names)
        actions += Trace(GetMember(GetVar(variable), name));
    return actions;
}

// Shows the flash packages to a movie before version 8 (flags clears the
// version bits of "flash").
std::string ShowFlash(int flags)
{
    return Discard(CallFunction("ASSetPropFlags", {GetVar("_global"), PushString("flash"), PushInt(0), PushInt(flags)}));
}

// Traces whether two values are the same.
std::string Same(const std::string& a, const std::string& b)
{
    return Trace(a + b + Op(0x66));
}

// Traces the type of a value.
std::string TracedType(const std::string& value)
{
    return Trace(value + Op(0x44));
}

// A member of System.IME.
std::string Ime(const std::string& name)
{
    return GetMember(GetMember(GetVar("System"), "IME"), name);
}

// Sets __proto__ of the object in variable to null and traces whether it
// kept the prototype.
std::string KeepsPrototype(const std::string& variable, const std::string& prototype)
{
    return SetMember(GetVar(variable), "__proto__", OpWith(0x96, std::string(1, '\x02'))) +
           Same(GetMember(GetVar(variable), "__proto__"), prototype);
}

// Sets the map point of the DisplacementMapFilter in "d" and traces it;
// what it throws is caught and traced first.
std::string MapPoint(const std::string& point)
{
    sTryBlock block;
    block.Body = SetMember(GetVar("d"), "mapPoint", point);
    block.HasCatch = true;
    block.CatchName = "e";
    block.Catch = Trace(GetVar("e"));
    return Try(block) + Trace(Written(GetMember(GetVar("d"), "mapPoint")));
}

// A helper of flash.external.ExternalInterface called with arguments.
std::string Bridge(const char* helper, const tArgs& arguments)
{
    return CallMethod(ClassOf("external", "ExternalInterface"), helper, arguments);
}

// Puts a new LocalConnection in variable; Connect traces what connect answers.
std::string Connection(const std::string& variable)
{
    return SetVar(variable, NewObject("LocalConnection", {}));
}

std::string Connect(const std::string& variable, const std::string& name)
{
    return Trace(CallMethod(GetVar(variable), "connect", {name}));
}

struct sCase {
    const char* Label;
    int Version;
    std::string Script;
    tLines Expected;
};

const std::vector<sCase>& Cases()
{
    static const std::vector<sCase> cases = {
        {"flash is a name of version 8", 7, Trace(GetVar("flash") + Op(0x44)), {"undefined"}},
        {"flash in version 8", 8, Trace(GetVar("flash") + Op(0x44)), {"object"}},
        {"Matrix is a class of version 8 where Point is not", 7,
         ShowFlash(4096) + Trace(ClassOf("geom", "Matrix") + Op(0x44)) + Trace(ClassOf("geom", "Point") + Op(0x44)),
         {"undefined", "function"}},
        {"Point.add joins texts as a script's +", 8,
         SetVar("p", Point(PushString("x"), PushString("y"))) +
             Trace(Written(CallMethod(GetVar("p"), "add", {Point(PushInt(1), PushUndefined())}))),
         {"(x=x1, y=yundefined)"}},
        {"Point.add reads a text's members through String.prototype", 8,
         SetMember(GetMember(GetVar("String"), "prototype"), "x", PushInt(3)) +
             Trace(Written(CallMethod(Point(PushString("x"), PushString("y")), "add", {PushString("1")}))),
         {"(x=x3, y=yundefined)"}},
        {"Point's length, distance and interpolate", 8,
         Trace(GetMember(Point(PushInt(3), PushInt(4)), "length")) +
             Trace(CallMethod(ClassOf("geom", "Point"), "distance",
                              {Point(PushInt(0), PushInt(0)), Point(PushInt(3), PushInt(4))})) +
             Trace(Written(CallMethod(ClassOf("geom", "Point"), "interpolate",
                                   {Point(PushInt(0), PushInt(0)), Point(PushInt(4), PushInt(8)), PushString("0.5")}))),
         {"5", "5", "(x=2, y=4)"}},
        {"Rectangle's union, intersection and isEmpty", 8,
         Trace(Written(CallMethod(Rect(0, 0, 2, 2), "union", {Rect(1, 1, 2, 2)}))) +
             Trace(Written(CallMethod(Rect(0, 0, 1, 1), "intersection", {Rect(5, 5, 1, 1)}))) +
             Trace(CallMethod(Rect(0, 0, 0, 3), "isEmpty", {})),
         {"(x=0, y=0, w=3, h=3)", "(x=0, y=0, w=0, h=0)", "true"}},
        {"Rectangle's right moves the width", 8,
         SetVar("r", Rect(1, 1, 2, 2)) + SetMember(GetVar("r"), "right", PushInt(5)) +
             TraceMembers("r", {"x", "width", "bottom"}),
         {"1", "4", "3"}},
        {"ColorTransform keeps numbers in version 8", 8,
         SetVar("c", NewOf("geom", "ColorTransform", {})) + SetMember(GetVar("c"), "redMultiplier", PushString("2")) +
             Trace(GetMember(GetVar("c"), "redMultiplier") + Op(0x44)),
         {"number"}},
        {"ColorTransform keeps values as given before version 8", 7,
         ShowFlash(5248) + SetVar("c", NewOf("geom", "ColorTransform", {})) +
             SetMember(GetVar("c"), "redMultiplier", PushString("2")) +
             Trace(GetMember(GetVar("c"), "redMultiplier") + Op(0x44)),
         {"string"}},
        {"ColorTransform's rgb sets the offsets and clears the multipliers", 8,
         SetVar("c", NewOf("geom", "ColorTransform", {})) + SetMember(GetVar("c"), "rgb", PushInt(0x102030)) +
             TraceMembers("c", {"redOffset", "blueOffset", "redMultiplier", "rgb"}),
         {"16", "48", "0", "1056816"}},
        {"a node's prefix and local name", 6,
         SetVar("n", NewObject("XMLNode", {PushInt(1), PushString("a:")})) +
             TraceMembers("n", {"prefix", "localName"}) + SetMember(GetVar("n"), "nodeName", PushString("x::y")) +
             TraceMembers("n", {"prefix", "localName"}) + SetMember(GetVar("n"), "nodeName", PushUndefined()) +
             TraceMembers("n", {"nodeName"}),
         {"", "a:", "x", ":y", "x::y"}},
        {"a node needs a type and a text", 6,
         Trace(GetMember(NewObject("XMLNode", {PushInt(1)}), "nodeType")) +
             Trace(GetMember(NewObject("XMLNode", {PushInt(3), PushString("t")}), "nodeType")),
         {"undefined", "3"}},
        {"LoadVars decodes URL-encoded variables", 6,
         SetVar("v", NewObject("LoadVars", {})) +
             Discard(CallMethod(GetVar("v"), "decode", {PushString("a=1&b=%41+c&=x&d")})) +
             TraceMembers("v", {"a", "b", "d"}),
         {"1", "A c", ""}},
        {"LoadVars writes its variables escaped", 6,
         SetVar("v", NewObject("LoadVars", {})) + SetMember(GetVar("v"), "x", PushString("a b")) +
             Trace(Written(GetVar("v"))),
         {"x=a%20b"}},
        {"LoadVars is a class of version 5 whose members are of version 6", 5,
         Trace(GetVar("LoadVars") + Op(0x44)) + Trace(GetMember(NewObject("LoadVars", {}), "decode") + Op(0x44)),
         {"function", "undefined"}},
        {"LoadVars' toString is a script's function, with a prototype", 6,
         Trace(GetMember(GetMember(GetMember(GetVar("LoadVars"), "prototype"), "toString"), "prototype") + Op(0x44)),
         {"object"}},
        {"request headers are pairs of texts", 6,
         SetVar("x", NewObject("XML", {})) +
             Discard(CallMethod(GetVar("x"), "addRequestHeader", {PushString("K"), PushString("V")})) +
             Discard(CallMethod(GetVar("x"), "addRequestHeader", {PushString("K"), PushInt(1)})) +
             TraceMembers("x", {"_customHeaders"}),
         {"K,V"}},
        {"elements with an id go to idMap", 8,
         SetVar("x", NewObject("XML", {PushString("<a id='p'><b id='q'/></a>")})) +
             Trace(GetMember(GetMember(GetMember(GetVar("x"), "idMap"), "q"), "nodeName")),
         {"b"}},
        {"elements with an id go to the document before version 8", 7,
         SetVar("x", NewObject("XML", {PushString("<a id='p'><b id='q'/></a>")})) +
             Trace(GetMember(GetMember(GetVar("x"), "p"), "nodeName")),
         {"a"}},
        {"browsing for a file is cancelled", 8,
         Function("cancelled", {}, Trace(PushString("cancelled"))) + SetVar("l", NewObject("Object", {})) +
             SetMember(GetVar("l"), "onCancel", GetVar("cancelled")) +
             SetVar("f", NewOf("net", "FileReference", {})) +
             Discard(CallMethod(GetVar("f"), "addListener", {GetVar("l")})) +
             Trace(CallMethod(GetVar("f"), "browse", {})),
         {"cancelled", "true"}},
        {"each broadcaster of the player has a broadcastMessage of its own", 7,
         Same(GetMember(GetVar("Key"), "broadcastMessage"), GetMember(GetVar("Mouse"), "broadcastMessage")) +
             Same(GetMember(GetVar("Key"), "addListener"), GetMember(GetVar("AsBroadcaster"), "addListener")),
         {"false", "true"}},
        {"a broadcaster's listeners may be any object with a length", 6,
         Function("heard", {}, Trace(PushString("heard"))) + SetVar("o", NewObject("Object", {})) +
             Discard(CallMethod(GetVar("AsBroadcaster"), "initialize", {GetVar("o")})) +
             SetVar("l", NewObject("Object", {})) + SetMember(GetVar("l"), "length", PushInt(1)) +
             SetMember(GetVar("l"), "0", ObjectOf({{"hello", GetVar("heard")}})) +
             SetMember(GetVar("o"), "_listeners", GetVar("l")) +
             Trace(CallMethod(GetVar("o"), "broadcastMessage", {PushString("hello")})),
         {"heard", "true"}},
        {"a broadcaster's listeners are an array literal", 6,
         Same(GetMember(GetMember(GetVar("Stage"), "_listeners"), "constructor"), GetVar("Array")),
         {"true"}},
        {"ASnative hands out Stage's accessors by their numbers, a setter after its getter", 6,
         SetVar("set", CallFunction("ASnative", {PushInt(666), PushInt(2)})) +
             Discard(CallFunction("set", {PushString("exactfit")})) + Trace(GetMember(GetVar("Stage"), "scaleMode")) +
             SetVar("get", CallFunction("ASnative", {PushInt(666), PushInt(1)})) + Trace(CallFunction("get", {})),
         {"exactFit", "exactFit"}},
        {"System.IME is a broadcaster", 6,
         Same(Ime("addListener"), GetMember(GetVar("AsBroadcaster"), "addListener")), {"true"}},
        {"System.IME has no input method to use", 8,
         Trace(CallMethod(GetMember(GetVar("System"), "IME"), "getEnabled", {})) +
             Trace(CallMethod(GetMember(GetVar("System"), "IME"), "getConversionMode", {})) + Trace(Ime("KOREAN")),
         {"false", "UNKNOWN", "KOREAN"}},
        {"a MovieClipLoader is its own first listener", 7,
         SetVar("m", NewObject("MovieClipLoader", {})) +
             Trace(GetMember(GetMember(GetVar("m"), "_listeners"), "length")) +
             Same(GetMember(GetMember(GetVar("m"), "_listeners"), "0"), GetVar("m")) +
             Same(GetMember(GetVar("m"), "addListener"), GetMember(GetVar("AsBroadcaster"), "addListener")),
         {"1", "true", "true"}},
        {"a MovieClipLoader loads into clips and levels only", 7,
         SetVar("m", NewObject("MovieClipLoader", {})) +
             Trace(CallMethod(GetVar("m"), "loadClip", {PushString("a.swf"), GetVar("_root")})) +
             Trace(CallMethod(GetVar("m"), "loadClip", {PushString("a.swf"), PushInt(3)})) +
             Trace(CallMethod(GetVar("m"), "loadClip", {PushString("a.swf"), PushString("_level2")})) +
             Trace(CallMethod(GetVar("m"), "loadClip", {PushString("a.swf"), PushString("_levelx")})) +
             Trace(CallMethod(GetVar("m"), "loadClip", {PushString("a.swf"), PushBoolean(true)})) +
             Trace(CallMethod(GetVar("m"), "unloadClip", {GetVar("_root")})) +
             Trace(CallMethod(GetVar("m"), "unloadClip", {PushString("_root")})) +
             TracedType(GetMember(CallMethod(GetVar("m"), "getProgress", {GetVar("_root")}), "bytesTotal")) +
             TracedType(CallMethod(GetVar("m"), "getProgress", {PushInt(5)})),
         {"true", "true", "true", "false", "false", "true", "false", "number", "undefined"}},
        {"MovieClipLoader's members are names of version 7", 6,
         SetVar("m", NewObject("MovieClipLoader", {})) + TracedType(GetMember(GetVar("m"), "addListener")) +
             TracedType(GetMember(GetVar("m"), "loadClip")),
         {"undefined", "undefined"}},
        {"a name is held by one connection, whatever its case", 6,
         Connection("a") + Connection("b") + Connect("a", PushString("Line")) + Connect("b", PushString("LINE")) +
             Connect("a", PushString("other")) + Discard(CallMethod(GetVar("a"), "close", {})) +
             Connect("b", PushString("line")) + Connect("a", PushInt(5)) + Connect("a", PushString("")),
         {"true", "false", "false", "true", "false", "false"}},
        {"a message reaches the connection holding its name", 6,
         Function("heard", {"x"}, Trace(GetVar("x"))) + Connection("a") + Connection("b") +
             SetMember(GetVar("a"), "hello", GetVar("heard")) + Connect("a", PushString("line")) +
             Trace(CallMethod(GetVar("b"), "send", {PushString("Line"), PushString("hello"), PushString("hi")})) +
             Trace(CallMethod(GetVar("b"), "send", {PushString("none"), PushString("hello")})) +
             Trace(CallMethod(GetVar("b"), "send", {PushString("line")})) +
             Trace(CallMethod(GetVar("a"), "domain", {})),
         {"true", "hi", "true", "true", "false", "localhost"}},
        {"what Color and System.Product make is locked", 7,
         SetVar("c", NewObject("Color", {GetVar("_root")})) +
             KeepsPrototype("c", GetMember(GetVar("Color"), "prototype")) +
             Same(GetMember(GetVar("c"), "target"), GetVar("_root")) +
             SetVar("p", NewMethod(GetVar("System"), "Product", {})) +
             KeepsPrototype("p", GetMember(GetMember(GetVar("System"), "Product"), "prototype")),
         {"true", "true", "true"}},
        {"a displacement map filter's parts as the constructor sets them", 8,
         SetVar("d", NewOf("filters", "DisplacementMapFilter",
                           {PushUndefined(), ObjectOf({{"x", PushInt(3)}, {"y", PushInt(4)}}), PushInt(1), PushInt(2),
                            PushInt(70000), PushString("-1.5"), PushString("color"), PushInt(0x1FFFFFF),
                            PushInt(2)})) +
             TraceMembers("d", {"mapBitmap", "componentX", "componentY", "scaleX", "scaleY", "mode", "color",
                                "alpha"}) +
             Trace(Written(GetMember(GetVar("d"), "mapPoint"))),
         {"undefined", "1", "2", "65535", "-1.5", "color", "16777215", "1", "(x=3, y=4)"}},
        {"a displacement map filter's defaults; an unknown mode is wrap", 8,
         SetVar("d", NewOf("filters", "DisplacementMapFilter", {})) + TraceMembers("d", {"mode", "scaleX", "alpha"}) +
             SetMember(GetVar("d"), "mode", PushString("clamp")) + TraceMembers("d", {"mode"}) +
             SetMember(GetVar("d"), "mode", PushString("CLAMP")) + TraceMembers("d", {"mode"}),
         {"wrap", "0", "0", "clamp", "wrap"}},
        {"the map point takes own x and y, both or none", 8,
         Function("fails", {}, Throw(PushString("failed"))) + SetVar("bad", NewObject("Object", {})) +
             SetMember(GetVar("bad"), "valueOf", GetVar("fails")) +
             SetVar("d", NewOf("filters", "DisplacementMapFilter", {})) +
             MapPoint(ObjectOf({{"x", PushString("7.9")}, {"y", PushInt(-2)}})) +
             MapPoint(ObjectOf({{"x", PushInt(1)}})) + MapPoint(PushBoolean(true)) +
             MapPoint(ObjectOf({{"x", GetVar("bad")}, {"y", PushInt(8)}})) +
             MapPoint(ObjectOf({{"y", GetVar("bad")}})),
         {"(x=7, y=-2)", "(x=0, y=0)", "(x=0, y=0)", "failed", "(x=-2147483648, y=8)", "failed", "(x=0, y=0)"}},
        {"ExternalInterface writes values as the XML and script text of calls", 8,
         Trace(Bridge("_toXML", {PushString("a<b")})) +
             Trace(Bridge("_toXML", {PushInt(3) + PushInt(2) + Op(0x0D)})) +
             Trace(Bridge("_arrayToXML", {PushString("x") + PushInt(1) + PushInt(2) + Op(0x42)})) +
             Trace(Bridge("_argumentsToXML", {PushBoolean(true) + PushUndefined() + PushInt(2) + Op(0x42)})) +
             Trace(Bridge("_toJS", {PushString("q\"") + PushInt(2) + PushInt(2) + Op(0x42)})) +
             Trace(Bridge("_objectToJS", {ObjectOf({{"a", PushInt(1)}})})),
         {"<string>a&lt;b</string>", "<number>1.5</number>",
          "<array><property id=\"0\"><number>1</number></property><property id=\"1\"><string>x</string></property>"
          "</array>",
          "<arguments><undefined/><true/></arguments>", "[2,\"q\\\"\"]", "({a:1})"}},
        {"ExternalInterface reads the XML of values back", 8,
         SetVar("x", NewObject("XML", {PushString("<array><property id=\"0\"><number>4</number></property>"
                                                  "<property id=\"1\"><string>a&amp;b</string></property></array>")})) +
             SetVar("v", Bridge("_toAS", {GetMember(GetVar("x"), "firstChild")})) +
             Trace(GetMember(GetVar("v"), "0") + Op(0x44)) + Trace(GetMember(GetVar("v"), "1")) +
             Trace(GetMember(GetVar("v"), "length")),
         {"number", "a&b", "2"}},
        {"LocalConnection, MovieClipLoader and Video are classes", 6,
         TracedType(GetVar("LocalConnection")) + TracedType(GetVar("MovieClipLoader")) +
             TracedType(GetMember(GetMember(GetVar("Video"), "prototype"), "attachVideo")),
         {"function", "function", "function"}},
    };
    return cases;
}

class PlayerClasses : public TracedMovie {};

TEST_F(PlayerClasses, WorkAsTheReferencesScriptsAndNativesDo)
{
    for (const sCase& test : Cases())
        EXPECT_EQ(RunScript("", test.Script, static_cast<uint8_t>(test.Version)), test.Expected)
            << test.Label << " in version " << test.Version;
}

}  // namespace
