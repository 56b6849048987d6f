#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "movie_writer/bitmap_writer.h"
#include "movie_writer/script_expressions.h"
#include "movie_writer/swf_writer.h"
#include "player/actions/builtins/xml_tree.h"
#include "player/movie_player.h"
#include "player/stored_object_files.h"

namespace {

// What a case's expression should read as.
struct sHostCase {
    const char* Label;
    std::string Expression;
    std::string Expected;
};

// Plays one-frame movies whose scripts use the objects that stand for the
// world outside the movie, and reads their variables.
class HostObjects : public ::testing::Test, protected sScriptExpressions {
protected:
    HostObjects() : Player(MemoryStore()) {}

    // Shared objects go to Stored.
    sScriptHooks MemoryStore()
    {
        sScriptHooks hooks;
        hooks.ReadStored = [this](const std::string& key, std::string& blob) {
            auto found = Stored.find(key);
            if (found == Stored.end())
                return false;
            blob = found->second;
            return true;
        };
        hooks.WriteStored = [this](const std::string& key, const std::string& blob) {
            if (blob.empty())
                Stored.erase(key);
            else
                Stored[key] = blob;
            return true;
        };
        return hooks;
    }

    // Runs setup, then stores every case's expression in a variable, and
    // compares what each reads as. Every call plays a movie of its own, of
    // tags (definitions) and then the script.
    void Expect(const std::string& setup, const std::vector<sHostCase>& cases, uint8_t version = 8,
                const std::string& tags = "")
    {
        std::string actions = setup;
        for (size_t i = 0; i < cases.size(); ++i)
            actions += SetVar("r" + std::to_string(i), cases[i].Expression);
        sTestMovie movie;
        movie.Version = version;
        movie.Tags = tags + DoAction(actions) + ShowFrame() + Tag(0, "");
        std::string file = MovieFile(movie);
        std::string error;
        ASSERT_TRUE(Player.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
        Player.Tick();
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(Player.GetVariable("r" + std::to_string(i)), cases[i].Expected) << cases[i].Label;
    }

    static std::string Xml(const std::string& text) { return New("XML", {PushString(text)}); }
    static std::string Text(const std::string& node) { return Method(node, "toString"); }
    // A text doubled rounds times.
    static std::string Doubled(const std::string& name, const std::string& text, int rounds)
    {
        std::string actions = SetVar(name, PushString(text));
        for (int i = 0; i < rounds; ++i)
            actions += SetVar(name, Add(GetVar(name), GetVar(name)));
        return actions;
    }

    static std::string Shared(const std::string& name)
    {
        return Method(GetVar("SharedObject"), "getLocal", {PushString(name)});
    }
    static std::string Data(const std::string& name) { return GetMember(GetVar("so"), "data") + PushString(name) + Op(0x4E); }

    std::map<std::string, std::string> Stored;
    cMoviePlayer Player;
};

}  // namespace

TEST_F(HostObjects, XmlStatusNamesWhatIsWrongAndKeepsWhatWasRead)
{
    std::vector<sHostCase> cases;
    const struct {
        const char* Text;
        const char* Status;
        const char* Kept;
    } documents[] = {
        {"<a><b x='1'/>t</a>", "0", "<a><b x=\"1\" />t</a>"},
        {"<a><![CDATA[x", "-2", "<a />"},
        {"<?xml version='1.0'", "-3", ""},
        {"<!DOCTYPE a", "-4", ""},
        {"<a><!-- open", "-5", "<a />"},
        {"<a><", "-6", "<a />"},
        {"<a x=1>", "-6", "<a />"},
        {"<a x='1>", "-8", "<a />"},
        {"<a><b></b>", "-9", "<a><b /></a>"},
        {"<a></b>", "-10", "<a />"},
        {"</a>", "-10", ""},
    };
    for (const auto& document : documents) {
        cases.push_back({document.Text, GetMember(Xml(document.Text), "status"), document.Status});
        cases.push_back({document.Text, Text(Xml(document.Text)), document.Kept});
    }
    Expect("", cases);
}

TEST_F(HostObjects, XmlDeclarationsEntitiesAndCdataReadAsWritten)
{
    const std::string text = "<?xml version=\"1.0\"?><!DOCTYPE d><d a=\"&lt;&#65;&#x42;\">&amp;<![CDATA[<&>]]></d>";
    std::string setup = SetVar("x", Xml(text));
    Expect(setup, {
                      {"declaration", GetMember(GetVar("x"), "xmlDecl"), "<?xml version=\"1.0\"?>"},
                      {"document type", GetMember(GetVar("x"), "docTypeDecl"), "<!DOCTYPE d>"},
                      {"attribute", GetMember(GetMember(GetMember(GetVar("x"), "firstChild"), "attributes"), "a"),
                       "<AB"},
                      {"two text nodes", GetMember(GetMember(GetMember(GetVar("x"), "firstChild"), "childNodes"),
                                                   "length"),
                       "2"},
                      {"written again", Text(GetVar("x")),
                       "<?xml version=\"1.0\"?><!DOCTYPE d><d a=\"&lt;AB\">&amp;&lt;&amp;&gt;</d>"},
                  });
}

TEST_F(HostObjects, XmlNodesMoveWithoutMakingCycles)
{
    std::string setup = SetVar("x", Xml("<a><b/><c/></a>")) + SetVar("a", GetMember(GetVar("x"), "firstChild")) +
                        SetVar("b", GetMember(GetVar("a"), "firstChild")) +
                        SetVar("c", GetMember(GetVar("a"), "lastChild"));
    auto then = [](const std::string& step, const std::string& value) { return step + Op(0x17) + value; };
    Expect(setup, {
                      {"an ancestor into its descendant",
                       then(Method(GetVar("b"), "appendChild", {GetVar("a")}), Text(GetVar("x"))), "<a><b /><c /></a>"},
                      {"a node into itself", then(Method(GetVar("b"), "appendChild", {GetVar("b")}), Text(GetVar("b"))),
                       "<b />"},
                      {"moved to another parent",
                       then(Method(GetVar("b"), "appendChild", {GetVar("c")}), Text(GetVar("x"))),
                       "<a><b><c /></b></a>"},
                      {"new parent", GetMember(GetMember(GetVar("c"), "parentNode"), "nodeName"), "b"},
                      {"inserted before",
                       then(Method(GetVar("a"), "insertBefore", {GetVar("c"), GetVar("b")}), Text(GetVar("x"))),
                       "<a><c /><b /></a>"},
                      {"sibling after the move", GetMember(GetMember(GetVar("c"), "nextSibling"), "nodeName"), "b"},
                      {"deep copy stands apart",
                       then(SetVar("copy", Method(GetVar("a"), "cloneNode", {PushBoolean(true)})) +
                                Method(GetVar("c"), "removeNode"),
                            Add(Text(GetVar("copy")), Text(GetVar("x")))),
                       "<a><c /><b /></a><a><b /></a>"},
                      {"removed node has no parent", GetMember(GetVar("c"), "parentNode"), "null"},
                      {"shallow copy", Text(Method(GetVar("a"), "cloneNode", {PushBoolean(false)})), "<a />"},
                  });
}

TEST_F(HostObjects, HostileXmlStaysWithinItsBounds)
{
    // 2^17 elements opened inside one another, and a megabyte of text and
    // empty elements side by side.
    std::string setup = Doubled("deep", "<a>", 17) + Doubled("wide", "x<a/>", 18) +
                        SetVar("d", New("XML", {GetVar("deep")})) + SetVar("w", New("XML", {GetVar("wide")}));
    // The levels of the deep document, counted down its first children.
    std::string depth = SetVar("n", GetVar("d")) + SetVar("levels", PushInt(0));
    for (size_t i = 0; i < MaxXmlDepth + 2; ++i)
        depth += SetVar("n", GetMember(GetVar("n"), "firstChild")) +
                 SetVar("levels", Add(GetVar("levels"), TypeOf(GetVar("n")) + PushString("object") + Op(0x66) +
                                                             Op(0x4A)));
    Expect(setup + depth, {
                              {"deep status", GetMember(GetVar("d"), "status"), "-7"},
                              {"levels kept", GetVar("levels"), std::to_string(MaxXmlDepth)},
                              {"wide status", GetMember(GetVar("w"), "status"), "-7"},
                              {"nodes kept", GetMember(GetMember(GetVar("w"), "childNodes"), "length"),
                               std::to_string(MaxXmlNodes)},
                              {"deep copy", GetMember(Method(GetVar("d"), "cloneNode", {PushBoolean(true)}), "nodeType"),
                               "1"},
                          });
}

TEST_F(HostObjects, SharedObjectDataSurvivesTheMovie)
{
    std::string data = GetMember(GetVar("so"), "data");
    std::string nested = New("Object");
    std::string setup = SetVar("so", Shared("game")) + SetVar("d", data) +
                        SetMember(GetVar("d"), "number", Number(-1.5)) + SetMember(GetVar("d"), "text", PushString("a&b")) +
                        SetMember(GetVar("d"), "yes", PushBoolean(true)) + SetMember(GetVar("d"), "none", Null()) +
                        SetMember(GetVar("d"), "nothing", PushUndefined()) +
                        SetMember(GetVar("d"), "list", List({PushInt(1), PushString("x"), List({PushInt(2)})})) +
                        SetMember(GetVar("d"), "inner", nested) +
                        SetMember(GetMember(GetVar("d"), "inner"), "deeper", PushString("kept")) +
                        SetMember(GetMember(GetVar("d"), "inner"), "loop", GetVar("d")) +
                        SetMember(GetVar("d"), "code", Function("", {}, ""));
    Expect(setup, {{"written", Method(GetVar("so"), "flush"), "true"},
                   {"same object again", Shared("game") + GetVar("so") + Op(0x66), "true"}});
    ASSERT_EQ(Stored.size(), 1u);
    auto read = [&](const std::string& path) {
        std::string value = GetMember(GetVar("so"), "data");
        size_t start = 0;
        for (size_t dot = path.find('.'); start <= path.size(); dot = path.find('.', start)) {
            value = GetMember(value, path.substr(start, dot - start));
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return value;
    };
    Expect(SetVar("so", Shared("game")), {
                                             {"number", read("number"), "-1.5"},
                                             {"text", GetMember(read("text"), "length"), "3"},
                                             {"boolean", TypeOf(read("yes")), "boolean"},
                                             {"null", TypeOf(read("none")), "null"},
                                             {"undefined kept", TypeOf(read("nothing")), "undefined"},
                                             {"array", read("list"), "1,x,2"},
                                             {"nested array", read("list.2.0"), "2"},
                                             {"nested object", read("inner.deeper"), "kept"},
                                             {"cycle stopped", TypeOf(read("inner.loop")), "undefined"},
                                             {"function left out", TypeOf(read("code")), "undefined"},
                                             {"other name", TypeOf(GetMember(GetMember(Shared("other"), "data"), "number")), "undefined"},
                                         });
}

TEST_F(HostObjects, SharedObjectsOverTheLimitAreNotWritten)
{
    std::string setup = SetVar("so", Shared("big")) + Doubled("text", "0123456789abcdef", 13) +
                        SetMember(GetMember(GetVar("so"), "data"), "text", GetVar("text"));
    Expect(setup, {
                      {"flush refused", Method(GetVar("so"), "flush"), "false"},
                      {"size over the limit", Less(PushInt(static_cast<int>(MaxStoredObjectSize)),
                                                   Method(GetVar("so"), "getSize")),
                       "true"},
                      {"a smaller one fits",
                       SetMember(GetMember(GetVar("so"), "data"), "text", PushString("short")) + Method(GetVar("so"), "flush"),
                       "true"},
                  });
    EXPECT_EQ(Stored.size(), 1u);
    Expect(SetVar("so", Shared("big")) + Method(GetVar("so"), "clear") + Op(0x17),
           {{"cleared data", TypeOf(Data("text")), "undefined"}});
    EXPECT_TRUE(Stored.empty());
}

TEST_F(HostObjects, DamagedStoredDataReadsAsEmpty)
{
    Expect(SetVar("so", Shared("save")) + SetMember(GetMember(GetVar("so"), "data"), "list", List({PushInt(7), PushString("x")})),
           {{"written", Method(GetVar("so"), "flush"), "true"}});
    ASSERT_EQ(Stored.size(), 1u);
    const std::string key = Stored.begin()->first, good = Stored.begin()->second;
    std::string nested = good.substr(0, 6);
    for (size_t i = 0; i < 2 * 64; ++i)
        nested += std::string("a\0\0\0\0\0\0\xf0?\x01\0\0\0\0\0\0\0", 17);
    nested += "u";
    const struct {
        const char* Label;
        std::string Blob;
    } damaged[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() - 1)},
        {"one byte too many", good + "u"},
        {"unknown tag", good.substr(0, 6) + "?"},
        {"other signature", "XXXXXX" + good.substr(6)},
        {"huge count", good.substr(0, 7) + "\xff\xff\xff\x7f"},
        {"nested too deep", nested},
    };
    for (const auto& blob : damaged) {
        Stored[key] = blob.Blob;
        Expect(SetVar("so", Shared("save")), {{blob.Label, TypeOf(Data("list")), "undefined"},
                                                {blob.Label, TypeOf(GetMember(GetVar("so"), "data")), "object"}});
    }
    Stored[key] = good;
    Expect(SetVar("so", Shared("save")), {{"intact", GetMember(Data("list"), "1"), "x"}});
}

TEST_F(HostObjects, SharedObjectNamesCannotLeaveTheirFolder)
{
    // Names enough to use up what one movie may have.
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += Shared("n" + std::to_string(i)) + Op(0x17);
    Expect(many, {
                     {"past the most shared objects", Shared("n299"), "null"},
                     {"one handed out before", TypeOf(Shared("n0")), "object"},
                 });
    Expect("", {
                   {"parent folder (left to the file names)", TypeOf(Shared("../x")), "object"},
                   {"drive", Shared("c:x"), "null"},
                   {"back slash", Shared("a\\b"), "null"},
                   {"empty", Shared(""), "null"},
                   {"too long", Shared(std::string(300, 'n')), "null"},
                   {"plain", TypeOf(Shared("a/b")), "object"},
               });
    const std::string hostile[] = {"..", "../../windows", "C:\\boot.ini", "\\\\server\\share", "a/b", "con",
                                   std::string(1000, 'x'), std::string("nul\0x", 5)};
    std::map<std::string, std::string> names;
    for (const std::string& text : hostile) {
        std::string name = StoredFileName(text);
        EXPECT_LE(name.size(), MaxStoredNamePart + 9) << text;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"),
                  std::string::npos)
            << text;
        EXPECT_TRUE(names.emplace(name, text).second) << text << " and " << names[name] << " share " << name;
    }
}

TEST_F(HostObjects, SoundsOfOneClipShareItsMix)
{
    std::string clip = CallFunction("createEmptyMovieClip", {PushString("box"), PushInt(1)});
    std::string setup = SetVar("box", clip) + SetVar("a", New("Sound", {GetVar("box")})) +
                        SetVar("b", New("Sound", {PushString("box")})) + SetVar("movie", New("Sound")) +
                        SetVar("lost", New("Sound", {PushString("nowhere")})) +
                        Method(GetVar("a"), "setVolume", {PushInt(40)}) + Op(0x17) +
                        Method(GetVar("movie"), "setPan", {PushInt(-30)}) + Op(0x17);
    Expect(setup, {
                      {"same clip by path", Method(GetVar("b"), "getVolume"), "40"},
                      {"movie volume apart", Method(GetVar("movie"), "getVolume"), "100"},
                      {"clip pan apart", Method(GetVar("a"), "getPan"), "0"},
                      {"movie pan", Method(GetVar("movie"), "getPan"), "-30"},
                      {"a later movie Sound", Method(New("Sound"), "getPan"), "-30"},
                      {"clip not found", TypeOf(Method(GetVar("lost"), "getVolume")), "undefined"},
                      {"no duration", TypeOf(GetMember(GetVar("a"), "duration")), "undefined"},
                  });
}

// setTransform takes the parts the object has itself, converted through
// their valueOf; a part with a getter counts as undefined, without a call.
TEST_F(HostObjects, SoundTransformsReadTheObjectsOwnParts)
{
    std::string clip = CallFunction("createEmptyMovieClip", {PushString("box"), PushInt(1)});
    std::string number = SetVar("number", NewObject("Object", {})) +
                         Function("fortyFour", {}, Return(PushInt(44))) +
                         SetMember(GetVar("number"), "valueOf", GetVar("fortyFour"));
    std::string inherited = SetVar("above", NewObject("Object", {})) + SetMember(GetVar("above"), "rr", PushInt(7)) +
                            SetVar("t", NewObject("Object", {})) +
                            SetMember(GetVar("t"), "__proto__", GetVar("above"));
    std::string getter = Discard(CallMethod(GetVar("t"), "addProperty",
                                            {PushString("lr"), GetVar("fortyFour"), PushUndefined()}));
    std::string setup = SetVar("box", clip) + SetVar("mix", NewObject("Sound", {GetVar("box")})) + number +
                        inherited + getter + SetMember(GetVar("t"), "ll", GetVar("number")) +
                        Discard(CallMethod(GetVar("mix"), "setTransform", {GetVar("t")})) +
                        SetVar("read", CallMethod(GetVar("mix"), "getTransform", {}));
    Expect(setup, {
                      {"own part through valueOf", GetMember(GetVar("read"), "ll"), "44"},
                      {"getter part as undefined", GetMember(GetVar("read"), "lr"), "0"},
                      {"inherited part left alone", GetMember(GetVar("read"), "rr"), "100"},
                  });
}

TEST_F(HostObjects, ColorsSetTheClipsTransform)
{
    std::string clip = CallFunction("createEmptyMovieClip", {PushString("box"), PushInt(1)});
    std::string transform = SetVar("t", New("Object")) + SetMember(GetVar("t"), "ra", PushInt(50)) +
                            SetMember(GetVar("t"), "ab", PushInt(-20));
    std::string setup = SetVar("box", clip) + SetVar("rgb", New("Color", {GetVar("box")})) +
                        SetVar("part", New("Color", {PushString("box")})) +
                        SetVar("lost", New("Color", {PushString("nowhere")})) + transform +
                        Method(GetVar("rgb"), "setRGB", {PushInt(0x123456)}) + Op(0x17) +
                        Method(GetVar("part"), "setTransform", {GetVar("t")}) + Op(0x17) +
                        SetVar("read", Method(GetVar("part"), "getTransform"));
    Expect(setup, {
                      {"colour by clip", Method(GetVar("rgb"), "getRGB"), "1193046"},
                      {"same clip by path", Method(GetVar("part"), "getRGB"), "1193046"},
                      {"percent multiplies", GetMember(GetVar("read"), "ra"), "50"},
                      {"setRGB zeroes the others", GetMember(GetVar("read"), "ga"), "0"},
                      {"alpha added", GetMember(GetVar("read"), "ab"), "-20"},
                      {"alpha kept", GetMember(GetVar("read"), "aa"), "100"},
                      {"clip not found", TypeOf(Method(GetVar("lost"), "getRGB")), "undefined"},
                  });
}

// Stage.scaleMode takes the names of the modes in any case and ignores
// other values; width and height are the movie's frame in pixels.
TEST_F(HostObjects, StageKeepsTheScaleModesItKnows)
{
    auto mode = [](const std::string& value) {
        return SetMember(GetVar("Stage"), "scaleMode", PushString("showAll")) +
               SetMember(GetVar("Stage"), "scaleMode", value) + GetMember(GetVar("Stage"), "scaleMode");
    };
    Expect("", {
                   {"at first", GetMember(GetVar("Stage"), "scaleMode"), "showAll"},
                   {"lower case", mode(PushString("noborder")), "noBorder"},
                   {"upper case", mode(PushString("EXACTFIT")), "exactFit"},
                   {"as written", mode(PushString("noScale")), "noScale"},
                   {"an unknown name", mode(PushString("thishasnoborder")), "showAll"},
                   {"a number", mode(PushInt(1)), "showAll"},
                   {"width", GetMember(GetVar("Stage"), "width"), "400"},
                   {"height", GetMember(GetVar("Stage"), "height"), "300"},
               });
}

// A local movie's sandbox is the network when its file attributes ask for
// it, else its files.
TEST_F(HostObjects, SandboxTypeFollowsTheMoviesFileAttributes)
{
    const uint16_t fileAttributes = 69;
    std::string type = GetMember(GetMember(GetVar("System"), "security"), "sandboxType");
    Expect("", {{"no attributes", type, "localWithFile"}});
    Expect("", {{"network", type, "localWithNetwork"}}, 8, Tag(fileAttributes, std::string("\x01\0\0\0", 4)));
    Expect("", {{"files", type, "localWithFile"}}, 8, Tag(fileAttributes, std::string(4, '\0')));
}

// A connection to no address is made at once; one to a server is only
// attempted. isConnected says which, and scripts cannot set it.
TEST_F(HostObjects, NetConnectionsConnectOnlyLocally)
{
    auto connection = [](const std::string& name, const std::string& address) {
        return SetVar(name, NewObject("NetConnection", {})) +
               SetVar(name + "Made", CallMethod(GetVar(name), "connect", {address}));
    };
    std::string setup = SetVar("fresh", NewObject("NetConnection", {})) +
                        SetMember(GetVar("fresh"), "isConnected", PushBoolean(true)) +
                        connection("local", PushUndefined()) + connection("remote", PushString("rtmp://example.com/"));
    Expect(setup, {
                      {"a new one", GetMember(GetVar("fresh"), "isConnected"), "false"},
                      {"to null", GetMember(GetVar("local"), "isConnected"), "true"},
                      {"to a server", GetMember(GetVar("remote"), "isConnected"), "false"},
                      {"the attempt starts", GetVar("remoteMade"), "true"},
                      {"only an instance has it", TypeOf(GetMember(GetMember(GetVar("NetConnection"), "prototype"),
                                                                   "isConnected")),
                       "undefined"},
                  });
}

// getRGB puts the offsets together as they are: negative ones make a
// negative 32-bit number.
TEST_F(HostObjects, ColorsReadNegativeOffsetsAsA32BitNumber)
{
    std::string clip = CallFunction("createEmptyMovieClip", {PushString("box"), PushInt(1)});
    auto offsets = [](int red, int green, int blue) {
        return SetVar("t", NewObject("Object", {})) + SetMember(GetVar("t"), "rb", PushInt(red)) +
               SetMember(GetVar("t"), "gb", PushInt(green)) + SetMember(GetVar("t"), "bb", PushInt(blue)) +
               Discard(CallMethod(GetVar("tint"), "setTransform", {GetVar("t")})) +
               CallMethod(GetVar("tint"), "getRGB", {});
    };
    Expect(SetVar("box", clip) + SetVar("tint", NewObject("Color", {GetVar("box")})),
           {
               {"red below zero", offsets(-1, 0, 0), "-65536"},
               {"green below zero", offsets(0, -1, 0), "-256"},
               {"all below zero", offsets(-1, -1, -1), "-1"},
               {"all above zero", offsets(1, 2, 3), "66051"},
           });
}

TEST_F(HostObjects, FilterObjectsKeepTheirFilterWithinItsRanges)
{
    auto filter = [](const char* name, std::vector<std::string> arguments = {}) {
        return PushArguments(arguments) + GetMember(GetVar("flash"), "filters") + PushString(name) + Op(0x53);
    };
    std::string setup = SetVar("glow", filter("GlowFilter")) +
                        SetVar("big", filter("BlurFilter", {PushInt(300), PushInt(-4), PushInt(40)})) +
                        SetVar("shadow", filter("DropShadowFilter", {PushInt(6), PushInt(90), PushInt(0x102030),
                                                                     Number(0.5)})) +
                        SetVar("copy", Method(GetVar("glow"), "clone")) +
                        SetMember(GetVar("copy"), "color", PushInt(0x00FF00)) +
                        SetVar("bevel", filter("BevelFilter")) + SetMember(GetVar("bevel"), "type", PushString("full")) +
                        SetVar("grey", filter("ColorMatrixFilter", {List({PushInt(1), PushInt(2)})}));
    Expect(setup, {
                      {"glow's default colour", GetMember(GetVar("glow"), "color"), "16711680"},
                      {"glow's default blur", GetMember(GetVar("glow"), "blurX"), "6"},
                      {"blur cut to 255", GetMember(GetVar("big"), "blurX"), "255"},
                      {"negative blur is none", GetMember(GetVar("big"), "blurY"), "0"},
                      {"quality cut to 15", GetMember(GetVar("big"), "quality"), "15"},
                      {"angle in degrees", GetMember(GetVar("shadow"), "angle"), "90"},
                      {"alpha as a fraction", GetMember(GetVar("shadow"), "alpha"), "0.501960784313725"},
                      {"a clone stands apart", GetMember(GetVar("glow"), "color"), "16711680"},
                      {"the clone changed", GetMember(GetVar("copy"), "color"), "65280"},
                      {"bevel type", GetMember(GetVar("bevel"), "type"), "full"},
                      {"matrix filled to 20", GetMember(GetMember(GetVar("grey"), "matrix"), "length"), "20"},
                      {"no field of another class", TypeOf(GetMember(GetVar("glow"), "angle")), "undefined"},
                  });
}

TEST_F(HostObjects, ClipsTakeCopiesOfFiltersAndBlendModesByNameOrNumber)
{
    std::string clip = CallFunction("createEmptyMovieClip", {PushString("box"), PushInt(1)});
    std::string glow = PushInt(4) + PushInt(0xFF) + PushInt(2) + GetMember(GetVar("flash"), "filters") +
                       PushString("GlowFilter") + Op(0x53);
    std::string setup = SetVar("box", clip) + SetVar("g", glow) +
                        SetMember(GetVar("box"), "filters", List({GetVar("g"), PushInt(3)})) +
                        SetMember(GetVar("g"), "color", PushInt(0)) + SetVar("read", GetMember(GetVar("box"), "filters")) +
                        SetMember(GetVar("box"), "blendMode", PushInt(3)) + SetVar("byNumber", GetMember(GetVar("box"), "blendMode")) +
                        SetMember(GetVar("box"), "blendMode", PushString("hardlight")) +
                        SetMember(GetVar("box"), "blendMode", PushString("no such mode"));
    Expect(setup, {
                      {"only filter objects are taken", GetMember(GetVar("read"), "length"), "1"},
                      {"the filter as it was set", GetMember(GetVar("read") + PushInt(0) + Op(0x4E), "color"), "255"},
                      {"read back as a copy", Equals(GetVar("read") + PushInt(0) + Op(0x4E), GetVar("g")), "false"},
                      {"of its class", GetVar("read") + PushInt(0) + Op(0x4E) + GetMember(GetVar("flash"), "filters") +
                                           PushString("GlowFilter") + Op(0x4E) + Op(0x54),
                       "true"},
                      {"mode by number", GetVar("byNumber"), "multiply"},
                      {"unknown names are ignored", GetMember(GetVar("box"), "blendMode"), "hardlight"},
                  });
}

TEST_F(HostObjects, BitmapsBeyondTheMoviesPixelBudgetAreNotMade)
{
    auto bitmap = [](int side) {
        return PushInt(side) + PushInt(side) + PushInt(2) + GetMember(GetVar("flash"), "display") +
               PushString("BitmapData") + Op(0x53);
    };
    // 2880 × 2880 is 8.3 M pixels: the budget of 64 M holds eight.
    std::string setup;
    for (int i = 0; i < 10; ++i)
        setup += SetVar("b" + std::to_string(i), bitmap(2880));
    setup += Method(GetVar("b0"), "dispose") + Op(0x17) + SetVar("again", bitmap(2880));
    Expect(setup, {
                      {"the eighth is made", GetMember(GetVar("b7"), "width"), "2880"},
                      {"the ninth is not", GetMember(GetVar("b8"), "width"), "-1"},
                      {"nor what follows", Method(GetVar("b9"), "getPixel", {PushInt(0), PushInt(0)}), "-1"},
                      {"disposing gives room", GetMember(GetVar("again"), "height"), "2880"},
                      {"too large a side", GetMember(bitmap(2881), "width"), "-1"},
                  });
}

TEST_F(HostObjects, LibraryBitmapsLoadByTheirExportedName)
{
    std::string tags = Lossless32Tag(3, 2, 1, {0xFF102030, 0x80FFFFFF}, true) +
                       Tag(56, U16Bytes(1) + U16Bytes(3) + std::string("Tile") + '\0');
    std::string load = [](const char* name) {
        return PushString(name) + PushInt(1) + GetMember(GetVar("flash"), "display") + PushString("BitmapData") +
               Op(0x4E) + PushString("loadBitmap") + Op(0x52);
    }("tile");
    std::string missing = PushString("none") + PushInt(1) + GetMember(GetVar("flash"), "display") +
                          PushString("BitmapData") + Op(0x4E) + PushString("loadBitmap") + Op(0x52);
    Expect(SetVar("b", load), {
                                  {"its width", GetMember(GetVar("b"), "width"), "2"},
                                  {"its pixels", Method(GetVar("b"), "getPixel", {PushInt(0), PushInt(0)}), "1056816"},
                                  {"its alpha", Method(GetVar("b"), "getPixel32", {PushInt(1), PushInt(0)}),
                                   "-2130706433"},
                                  {"no such name", TypeOf(missing), "undefined"},
                              },
           8, tags);
}
