// The members the built-ins declare, as scripts see them in each file
// version: whether a member is there, and its attributes (h hidden from
// for-in, p permanent, c read-only). Each row names an object by a path
// from a name a frame script sees, the member, its attributes and the
// versions it exists in; one movie per version checks every row. A class
// moved to a table adds its rows here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "tests/player/traced_movie.h"

namespace {

struct sDeclared {
    const char* Path;  // dot-separated; "_global" is seen from version 6 on
    const char* Name;
    const char* Attributes;
    const char* Versions;  // the versions of 5 to 8 it exists in, as "678"
};

const sDeclared Declared[] = {
    // Object and Object.prototype; the methods about properties are names
    // of version 6 on.
    {"Object", "registerClass", "hpc", "5678"},
    {"Object", "prototype", "hpc", "5678"},
    {"Object", "constructor", "hpc", "5678"},
    {"Object.prototype", "constructor", "hp", "5678"},
    {"Object.prototype", "toString", "hp", "5678"},
    {"Object.prototype", "valueOf", "hp", "5678"},
    {"Object.prototype", "toLocaleString", "hp", "5678"},
    {"Object.prototype", "addProperty", "hp", "678"},
    {"Object.prototype", "hasOwnProperty", "hp", "678"},
    {"Object.prototype", "isPropertyEnumerable", "hp", "678"},
    {"Object.prototype", "isPrototypeOf", "hp", "678"},
    {"Object.prototype", "watch", "hp", "678"},
    {"Object.prototype", "unwatch", "hp", "678"},
    // Function is a name of version 6 on.
    {"_global", "Function", "h", "678"},
    {"Function", "prototype", "hp", "678"},
    {"Function.prototype", "call", "hp", "678"},
    {"Function.prototype", "apply", "hp", "678"},
    {"Function.prototype", "constructor", "hp", "678"},
    // Number is locked; Boolean is not.
    {"Number", "MAX_VALUE", "hpc", "5678"},
    {"Number", "NaN", "hpc", "5678"},
    {"Number", "prototype", "hpc", "5678"},
    {"Number.prototype", "toString", "hp", "5678"},
    {"Boolean", "prototype", "hp", "5678"},
    {"Boolean.prototype", "valueOf", "hp", "5678"},
    {"String", "fromCharCode", "hp", "5678"},
    {"String.prototype", "charAt", "hp", "5678"},
    {"String.prototype", "toString", "hp", "5678"},
    // The sort options are plain members.
    {"Array", "NUMERIC", "", "5678"},
    {"Array.prototype", "push", "hp", "5678"},
    {"Array.prototype", "sort", "hp", "5678"},
    {"Date", "UTC", "hpc", "5678"},
    {"Date", "prototype", "hpc", "5678"},
    {"Date.prototype", "getTime", "hp", "5678"},
    {"Date.prototype", "valueOf", "hp", "5678"},
    // Error is a class the reference writes as a script.
    {"Error.prototype", "message", "", "5678"},
    {"Error.prototype", "toString", "", "5678"},
    {"Math", "PI", "hpc", "5678"},
    {"Math", "max", "hpc", "5678"},
    {"Math", "constructor", "hpc", "5678"},
    {"AsBroadcaster", "initialize", "hp", "5678"},
    {"AsBroadcaster", "broadcastMessage", "hp", "5678"},
    // The global functions and values.
    {"_global", "ASSetPropFlags", "h", "678"},
    {"_global", "ASnative", "h", "678"},
    {"_global", "escape", "h", "678"},
    {"_global", "parseInt", "h", "678"},
    {"_global", "isNaN", "h", "678"},
    {"_global", "trace", "h", "678"},
    {"_global", "updateAfterEvent", "h", "678"},
    {"_global", "setInterval", "h", "678"},
    {"_global", "clearTimeout", "h", "678"},
    {"_global", "NaN", "h", "678"},
    {"_global", "Math", "h", "678"},
    {"_global", "Object", "h", "678"},
    // Clips: the methods are hidden and permanent from the version that
    // brought them; what the pointer does over clips is a hidden value.
    {"_global", "MovieClip", "h", "678"},
    {"MovieClip", "prototype", "hp", "5678"},
    {"MovieClip.prototype", "constructor", "hp", "5678"},
    {"MovieClip.prototype", "play", "hp", "5678"},
    {"MovieClip.prototype", "attachMovie", "hp", "5678"},
    {"MovieClip.prototype", "getSWFVersion", "hp", "5678"},
    {"MovieClip.prototype", "getURL", "hp", "5678"},
    {"MovieClip.prototype", "attachAudio", "hp", "678"},
    {"MovieClip.prototype", "hitTest", "hp", "5678"},
    {"MovieClip.prototype", "getDepth", "hpc", "678"},
    {"MovieClip.prototype", "createEmptyMovieClip", "hp", "678"},
    {"MovieClip.prototype", "setMask", "hp", "678"},
    {"MovieClip.prototype", "lineStyle", "hp", "678"},
    {"MovieClip.prototype", "getNextHighestDepth", "hp", "78"},
    {"MovieClip.prototype", "getRect", "hp", "8"},
    {"MovieClip.prototype", "beginBitmapFill", "hp", "8"},
    {"MovieClip.prototype", "attachBitmap", "hp", "8"},
    {"MovieClip.prototype", "useHandCursor", "h", "5678"},
    {"Button.prototype", "useHandCursor", "", "5678"},
    {"Button.prototype", "getDepth", "", "678"},
    // Key and Mouse are locked.
    {"Key", "ALT", "hpc", "5678"},
    {"Key", "isDown", "hpc", "5678"},
    {"Key", "isAccessible", "hpc", "5678"},
    {"Key", "_listeners", "hpc", "678"},
    {"Mouse", "hide", "hpc", "5678"},
    {"Mouse", "addListener", "hpc", "678"},
    {"Accessibility", "constructor", "hpc", "5678"},
    {"Accessibility", "isActive", "pc", "678"},
    // System.IME is locked; its methods are names of version 8.
    {"System.IME", "KOREAN", "hpc", "5678"},
    {"System.IME", "getEnabled", "hpc", "8"},
    {"System.IME", "addListener", "hpc", "678"},
    {"System.IME", "constructor", "hpc", "5678"},
    {"System", "IME", "", "5678"},
    {"System", "Product", "", "5678"},
    {"System.Product.prototype", "launch", "hp", "5678"},
    {"Camera", "get", "", "5678"},
    {"Camera.prototype", "setMode", "h", "5678"},
    {"Microphone", "get", "", "5678"},
    {"System", "setClipboard", "", "5678"},
    {"System.capabilities", "os", "", "5678"},
    {"System.security", "allowDomain", "", "5678"},
    {"Sound.prototype", "attachSound", "hpc", "5678"},
    {"Sound.prototype", "getDuration", "hpc", "678"},
    {"Sound.prototype", "constructor", "hpc", "5678"},
    {"Color.prototype", "setRGB", "hpc", "5678"},
    {"Color.prototype", "constructor", "hpc", "5678"},
    {"SharedObject", "getLocal", "", "5678"},
    {"SharedObject", "deleteAll", "h", "5678"},
    {"SharedObject.getLocal", "prototype", "hp", "5678"},
    {"SharedObject.prototype", "flush", "hp", "678"},
    {"RemoteLSOUsage", "getURLPageSupport", "h", "5678"},
    {"NetConnection.prototype", "connect", "hp", "5678"},
    {"NetStream.prototype", "play", "hp", "5678"},
    // XML and its kin; LoadVars is a class of every version, its members
    // of version 6 on (its toString is a script's, see
    // test_player_classes.cpp). The loading methods and onData are written
    // as scripts. XML's properties come
    // with the first document (see test_xml_documents.cpp).
    {"XMLNode.prototype", "appendChild", "hp", "5678"},
    {"XML.prototype", "addRequestHeader", "hp", "5678"},
    {"XML.prototype", "parseXML", "hp", "5678"},
    {"XMLSocket.prototype", "connect", "hp", "5678"},
    {"XMLSocket.prototype", "onData", "hp", "5678"},
    {"XMLSocket.prototype.onData", "prototype", "hp", "5678"},
    {"LoadVars", "prototype", "hp", "5678"},
    {"LoadVars.prototype", "constructor", "hp", "678"},
    {"LoadVars.prototype", "decode", "hp", "678"},
    {"LoadVars.prototype", "toString", "hp", "678"},
    // MovieClipLoader's prototype, its broadcaster's members too, is of
    // version 7 on; LocalConnection's and Video's methods of version 6.
    {"_global", "MovieClipLoader", "h", "678"},
    {"MovieClipLoader.prototype", "loadClip", "hp", "78"},
    {"MovieClipLoader.prototype", "getProgress", "hp", "78"},
    {"MovieClipLoader.prototype", "addListener", "hp", "78"},
    {"MovieClipLoader.prototype", "_listeners", "hp", "78"},
    {"_global", "LocalConnection", "h", "678"},
    {"LocalConnection.prototype", "connect", "hp", "678"},
    {"LocalConnection.prototype", "domain", "hp", "678"},
    {"_global", "Video", "h", "678"},
    {"Video.prototype", "attachVideo", "hp", "678"},
    {"Video.prototype", "clear", "hp", "678"},
    // The menus' methods are names of version 7 on.
    {"ContextMenuItem.prototype", "copy", "hp", "78"},
    {"ContextMenu.prototype", "hideBuiltInItems", "hp", "78"},
    // The flash packages are there from version 8. Matrix, Point and
    // Rectangle are written as scripts, their members plain; the
    // properties of ColorTransform, Transform and the filters are served
    // by the objects' own state and do not take writes on the prototypes.
    {"flash.geom.Matrix.prototype", "clone", "", "8"},
    {"flash.geom.Matrix.prototype.clone", "prototype", "hp", "8"},
    {"flash.geom.Point", "distance", "", "8"},
    {"flash.geom.Point.prototype", "add", "", "8"},
    {"flash.geom.Rectangle.prototype", "union", "", "8"},
    {"flash.geom.ColorTransform.prototype", "redMultiplier", "c", "8"},
    {"flash.geom.ColorTransform.prototype", "concat", "", "8"},
    {"flash.geom.Transform.prototype", "matrix", "c", "8"},
    {"flash.filters.BitmapFilter.prototype", "clone", "", "8"},
    {"flash.filters.BlurFilter.prototype", "blurX", "c", "8"},
    {"flash.filters.BlurFilter.prototype", "__constructor__", "h", "8"},
    {"flash.external.ExternalInterface", "available", "hpc", "8"},
    {"flash.external.ExternalInterface", "_escapeXML", "hpc", "8"},
    {"flash.net.FileReference.prototype", "browse", "hp", "8"},
    {"flash.net.FileReferenceList.prototype", "browse", "hp", "8"},
    // What scripts make: an object of new (made), an object literal
    // (literal), a function (f), an array of new (list).
    {"made", "__constructor__", "h", "678"},
    {"made", "constructor", "h", "56"},
    {"literal", "constructor", "hp", "5678"},
    {"f", "prototype", "hp", "5678"},
    {"f", "constructor", "hp", "5678"},
    {"f.prototype", "constructor", "hp", "5678"},
    {"list", "__constructor__", "h", "678"},
};

const std::string Made = SetVar("made", NewObject("Object", {})) + SetVar("literal", PushInt(0) + Op(0x43)) +
                          Function("f", {}, "") + SetVar("list", NewObject("Array", {}));

// The actions that leave the object a path names.
std::string Reach(const std::string& path)
{
    size_t dot = path.find('.');
    std::string object = GetVar(path.substr(0, dot));
    while (dot != std::string::npos) {
        size_t next = path.find('.', dot + 1);
        object = GetMember(object, path.substr(dot + 1, next == std::string::npos ? next : next - dot - 1));
        dot = next;
    }
    return object;
}

// Calls on the object in "o" the native of Object.prototype that ASnative
// numbers so, with the member's name: it works in every version.
std::string AskObject(int index, const char* name)
{
    return SetMember(GetVar("o"), "probe", CallFunction("ASnative", {PushInt(101), PushInt(index)})) +
           Trace(CallMethod(GetVar("o"), "probe", {PushString(name)})) +
           Discard(GetVar("o") + PushString("probe") + Op(0x3A));
}

// Traces the lines of a member: whether it is the object's own, its type
// before and after its version bits are cleared (hasOwnProperty sees
// members of later versions too; reading them gives undefined until the
// bits go), whether for-in sees it, whether an assignment takes, whether
// delete removes it. What was changed is put back.
constexpr size_t LinesPerRow = 6;

std::string Probe(const sDeclared& row)
{
    std::string member = GetMember(GetVar("o"), row.Name);
    std::string unversion = Discard(CallFunction(
        "ASSetPropFlags", {GetVar("o"), PushString(row.Name), PushInt(0), PushInt(PropertyFlag::VersionBits)}));
    return SetVar("o", Reach(row.Path)) + AskObject(5, row.Name) + Trace(member + Op(0x44)) + unversion +
           Trace(member + Op(0x44)) + AskObject(7, row.Name) + SetVar("old", member) +
           SetMember(GetVar("o"), row.Name, PushString("changed")) +
           Trace(member + PushString("changed") + Op(0x66)) + SetMember(GetVar("o"), row.Name, GetVar("old")) +
           Trace(GetVar("o") + PushString(row.Name) + Op(0x3A)) + SetMember(GetVar("o"), row.Name, GetVar("old"));
}

// The attributes a row's traced lines show, or "-" for a member that is
// not there.
std::string Attributes(const tLines& lines, size_t first)
{
    bool later = lines[first + 1] == "undefined" && lines[first + 2] != "undefined";
    if (lines[first] != "true" || later)
        return "-";
    std::string attributes;
    if (lines[first + 3] == "false")
        attributes += "h";
    if (lines[first + 5] == "false")
        attributes += "p";
    if (lines[first + 4] == "false")
        attributes += "c";
    return attributes;
}

class DeclaredMembers : public TracedMovie {};

TEST_F(DeclaredMembers, HaveTheReferencesAttributesInEachVersion)
{
    for (int version = 5; version <= 8; ++version) {
        std::vector<const sDeclared*> rows;
        std::string script = Made;
        for (const sDeclared& row : Declared) {
            if (version < 6 && std::string(row.Path).rfind("_global", 0) == 0)
                continue;
            rows.push_back(&row);
            script += Probe(row);
        }
        tLines lines = RunScript("", script, static_cast<uint8_t>(version));
        ASSERT_EQ(lines.size(), rows.size() * LinesPerRow) << "in version " << version;
        for (size_t i = 0; i < rows.size(); ++i) {
            const sDeclared& row = *rows[i];
            bool exists = std::string(row.Versions).find(static_cast<char>('0' + version)) != std::string::npos;
            EXPECT_EQ(Attributes(lines, i * LinesPerRow), exists ? row.Attributes : "-")
                << row.Path << "." << row.Name << " in version " << version;
        }
    }
}

// Some members are one function under two names.
TEST_F(DeclaredMembers, ShareTheFunctionsTheReferenceShares)
{
    auto same = [](const std::string& a, const std::string& b) { return Trace(a + b + Op(0x66)); };
    std::string date = GetMember(GetVar("Date"), "prototype");
    std::string script = same(GetVar("clearTimeout"), GetVar("clearInterval")) +
                         same(GetMember(date, "valueOf"), GetMember(date, "getTime"));
    EXPECT_EQ(RunScript("", script, 7), (tLines{"true", "true"}));
}

// ASnative hands out the natives by their numbers: those of members, the
// other indexes of Math's group (NaN), nothing for numbers no group has;
// ASSetNative names them on an object from an index on, a leading version
// making the name one of that version.
TEST_F(DeclaredMembers, NumberedNativesAreHandedOutByTheirNumbers)
{
    auto native = [](int group, int index) { return CallFunction("ASnative", {PushInt(group), PushInt(index)}); };
    std::string call = SetMember(GetVar("o"), "f", native(200, 0)) +
                       Trace(CallMethod(GetVar("o"), "f", {PushInt(-3)})) +
                       SetMember(GetVar("o"), "f", native(200, 50)) + Trace(CallMethod(GetVar("o"), "f", {})) +
                       SetMember(GetVar("o"), "f", native(101, 5)) +
                       Trace(CallMethod(GetVar("o"), "f", {PushString("f")})) + Trace(native(9999, 0) + Op(0x44));
    std::string named = Discard(CallFunction("ASSetNative", {GetVar("o"), PushInt(200), PushString("a,,9b,c"),
                                                             PushInt(16)})) +
                        Trace(CallMethod(GetVar("o"), "a", {PushInt(1)})) + Trace(GetMember(GetVar("o"), "b")) +
                        Trace(CallMethod(GetVar("o"), "c", {PushInt(2), PushInt(3)}));
    std::string script = SetVar("o", NewObject("Object", {})) + call + named;
    // a is acos (16), the empty name takes pow (17), b is isNaN (18) of
    // version 9 on, c is isFinite (19).
    EXPECT_EQ(RunScript("", script, 8), (tLines{"3", "NaN", "true", "undefined", "0", "undefined", "true"}));
}

// Array's methods are the natives of group 252, numbered as the
// reference numbers them; each, called on an array of one-element arrays,
// gives what the method of that name gives and leaves the array so.
struct sArrayNative {
    int Index;
    std::vector<std::string> Arguments;
    const char* Result;
    const char* After;  // the array, joined, after the call
};

const sArrayNative ArrayNatives[] = {
    {1, {PushInt(4)}, "4", "3,1,2,4"},
    {2, {}, "2", "3,1"},
    {3, {PushInt(9)}, "3,1,2,9", "3,1,2"},
    {4, {}, "3", "1,2"},
    {5, {PushInt(0)}, "4", "0,3,1,2"},
    {6, {PushInt(1)}, "1,2", "3,1,2"},
    {7, {PushString("-")}, "3-1-2", "3,1,2"},
    {8, {PushInt(1), PushInt(1)}, "1", "3,2"},
    {9, {}, "3,1,2", "3,1,2"},
    {10, {}, "1,2,3", "1,2,3"},
    {11, {}, "2,1,3", "2,1,3"},
    {12, {PushString("0")}, "1,2,3", "1,2,3"},
};

TEST_F(DeclaredMembers, ArrayMethodsAreTheNativesOfGroup252)
{
    auto one = [](int value) { return PushArguments({PushInt(value)}) + Op(0x42); };
    for (int version = 5; version <= 8; ++version) {
        for (const sArrayNative& row : ArrayNatives) {
            std::string script =
                SetVar("a", PushArguments({one(3), one(1), one(2)}) + Op(0x42)) +
                SetMember(GetVar("a"), "probe", CallFunction("ASnative", {PushInt(252), PushInt(row.Index)})) +
                Trace(CallMethod(GetVar("a"), "probe", row.Arguments)) + Trace(GetVar("a"));
            EXPECT_EQ(RunScript("", script, static_cast<uint8_t>(version)), (tLines{row.Result, row.After}))
                << "ASnative(252, " << row.Index << ") in version " << version;
        }
    }
}

// AsBroadcaster.initialize asks the global ASnative for broadcastMessage
// each time, as the reference's script does: a replaced ASnative gives
// what it gives.
TEST_F(DeclaredMembers, BroadcastersGetBroadcastMessageFromTheGlobalASnative)
{
    std::string made = SetVar("e", NewObject("Object", {})) +
                       Discard(CallMethod(GetVar("AsBroadcaster"), "initialize", {GetVar("e")})) +
                       Trace(GetMember(GetVar("e"), "broadcastMessage") + Op(0x44));
    std::string script = made + SetMember(GetVar("_global"), "ASnative", PushInt(22)) + made;
    EXPECT_EQ(RunScript("", script, 7), (tLines{"function", "undefined"}));
}

}  // namespace
