// XML documents as scripts read them: what a parse of each kind of text
// keeps (written back by toString), the status it reports and the
// declarations it read; what the document properties make of the values
// written to them; where parses name the elements that have an id; when
// the prototypes get their properties; LoadVars' decoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "movie_writer/script_expressions.h"
#include "tests/player/traced_movie.h"

namespace {

// An expression and the lines traced for it.
struct sTraced {
    const char* Label;
    std::string Expression;
    std::string Expected;
};

class XmlDocuments : public TracedMovie, protected sScriptExpressions {
protected:
    // Traces every case's expression after setup, in one movie of version.
    void Expect(const std::string& setup, const std::vector<sTraced>& cases, uint8_t version = 8)
    {
        std::string script = setup;
        for (const sTraced& traced : cases)
            script += Trace(traced.Expression);
        tLines lines = RunScript("", script, version);
        ASSERT_EQ(lines.size(), cases.size()) << "in version " << int(version);
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(lines[i], cases[i].Expected) << cases[i].Label << " in version " << int(version);
    }

    static std::string Xml(const std::string& text) { return New("XML", {PushString(text)}); }
    static std::string Owns(const std::string& object, const char* name)
    {
        return Method(object, "hasOwnProperty", {PushString(name)});
    }
    static std::string Prototype(const char* className) { return GetMember(GetVar(className), "prototype"); }
    // Actions that write value to the document property name of "x" and
    // leave what it reads as, with its type.
    static std::string Written(const char* name, const std::string& value)
    {
        std::string read = GetMember(GetVar("x"), name);
        return SetMember(GetVar("x"), name, value) + Add(Add(TypeOf(read), PushString(" ")), read);
    }
};

}  // namespace

TEST_F(XmlDocuments, ParsesKeepWhatTheyReadAndReportTheirStatus)
{
    const struct {
        const char* Text;
        const char* Written;
        const char* Status;
    } documents[] = {
        {"<a><b x='1'/>t</a>", "<a><b x=\"1\" />t</a>", "0"},
        {"<a/>", "<a />", "0"},
        {"<A></a>", "<A />", "0"},
        {"<a><b></a>", "<a><b /></a>", "-9"},
        {"<a></b>", "<a />", "-10"},
        {"</a>", "", "-10"},
        {"<abc", "", "-6"},
        {"<a x='1' x='2' &amp;='3'/>", "<a x=\"1\" &=\"3\" />", "0"},
        {"<a><![cdata[<&>]]></a>", "<a>&lt;&amp;&gt;</a>", "0"},
        {"<?xml a?><?XML b?><r/>", "<?xml a?><?XML b?><r />", "0"},
        {"<!DOCTYPE d [<!ENTITY e 'x'>]><r/>", "<!DOCTYPE d [<!ENTITY e 'x'>]><r />", "0"},
        {"<!DOCTYPE d [<r/>", "", "-4"},
    };
    std::vector<sTraced> cases;
    for (const auto& document : documents) {
        cases.push_back({document.Text, Method(Xml(document.Text), "toString"), document.Written});
        cases.push_back({document.Text, GetMember(Xml(document.Text), "status"), document.Status});
    }
    Expect("", cases);
}

TEST_F(XmlDocuments, ParsingStartsAfreshAndSkipsOnlyUndefined)
{
    std::string again = SetVar("x", Xml("<?xml v?><a/>")) + SetVar("y", Xml("<a>")) +
                        Discard(Method(GetVar("x"), "parseXML", {PushString("<b/>")})) +
                        Discard(Method(GetVar("y"), "parseXML", {PushUndefined()}));
    Expect(again, {
                      {"declaration gone", TypeOf(GetMember(GetVar("x"), "xmlDecl")), "undefined"},
                      {"children replaced", Method(GetVar("x"), "toString"), "<b />"},
                      {"undefined parses nothing", GetMember(GetVar("y"), "status"), "-9"},
                      {"null is text", Method(New("XML", {Null()}), "toString"), "null"},
                      {"no document", Method(New("XML", {PushUndefined()}), "toString"), ""},
                      {"element of undefined", TypeOf(Method(GetVar("x"), "createElement", {})), "undefined"},
                      {"element of null", Method(Method(GetVar("x"), "createElement", {Null()}), "toString"),
                       "<null />"},
                  });
}

// What arrives for a load goes through the document's own parseXML; only
// documents make nodes.
TEST_F(XmlDocuments, DocumentsArriveThroughParseXmlAndMakeNodes)
{
    std::string keep = Function("keep", {"text"}, SetVar("got", GetVar("text")));
    std::string setup = keep + SetVar("x", New("XML")) + SetMember(GetVar("x"), "parseXML", GetVar("keep")) +
                        Discard(Method(GetVar("x"), "onData", {PushInt(5)})) +
                        SetVar("n", New("XMLNode", {PushInt(1), PushString("a")})) +
                        SetMember(GetVar("n"), "make", GetMember(Prototype("XML"), "createElement"));
    Expect(setup, {
                      {"parsed by the document's own", GetVar("got"), "5"},
                      {"loaded", GetMember(GetVar("x"), "loaded"), "true"},
                      {"no node of a node", TypeOf(Method(GetVar("n"), "make", {PushString("b")})), "undefined"},
                  });
}

TEST_F(XmlDocuments, DocumentPropertiesConvertWhatIsWritten)
{
    std::string setup = SetVar("x", New("XML"));
    Expect(setup, {
                      {"status whole part", Written("status", Number(2.7)), "number 2"},
                      {"status toward zero", Written("status", Number(-1.5)), "number -1"},
                      {"status of infinity", Written("status", GetVar("Infinity")), "number 0"},
                      {"status of text", Written("status", PushString("3")), "number 3"},
                      {"status kept for undefined", Written("status", PushUndefined()), "number 3"},
                      {"ignoreWhite of text", Written("ignoreWhite", PushString("")), "boolean false"},
                      {"ignoreWhite of number", Written("ignoreWhite", PushInt(2)), "boolean true"},
                      {"loaded at first", TypeOf(GetMember(GetVar("x"), "loaded")), "undefined"},
                      {"loaded of number", Written("loaded", PushInt(0)), "boolean false"},
                      {"contentType kept as it is", Written("contentType", PushInt(5)), "number 5"},
                      {"contentType kept for undefined", Written("contentType", PushUndefined()), "number 5"},
                      {"xmlDecl made text", Written("xmlDecl", PushInt(5)), "string 5"},
                      {"docTypeDecl made text", Written("docTypeDecl", PushBoolean(true)), "string true"},
                      {"nodes have none", TypeOf(GetMember(New("XMLNode", {PushInt(1), PushString("a")}), "status")),
                       "undefined"},
                  });
}

TEST_F(XmlDocuments, ChildNodesAreArraysOfReadOnlyElements)
{
    std::string children = GetMember(GetVar("x"), "childNodes");
    std::string first = GetMember(children, "0");
    // The array is read before the second parse, which fills it one
    // element at a time.
    std::string setup = SetVar("x", Xml("<a/><b/>")) + SetMember(children, "0", PushString("w")) +
                        SetVar("before", GetMember(first, "nodeName")) +
                        Discard(Method(GetVar("x"), "parseXML", {PushString("<c/>")})) +
                        SetMember(children, "0", PushString("w"));
    Expect(setup, {
                      {"kept", GetVar("before"), "a"},
                      {"kept after a parse", GetMember(first, "nodeName"), "c"},
                      {"length", GetMember(children, "length"), "1"},
                      {"constructor", Equals(GetMember(children, "constructor"), GetVar("Array")), "true"},
                  });
}

// Before version 8 a node may go among its own descendants, even into
// itself; what walks such a tree stays within its bounds.
TEST_F(XmlDocuments, NodesGoIntoTheirDescendantsBeforeVersion8)
{
    std::string setup = SetVar("x", Xml("<a><b/></a>")) + SetVar("a", GetMember(GetVar("x"), "firstChild")) +
                        SetVar("b", GetMember(GetVar("a"), "firstChild")) +
                        Discard(Method(GetVar("b"), "appendChild", {GetVar("a")}));
    std::string itself = Discard(Method(GetVar("a"), "appendChild", {GetVar("a")}));
    auto name = [](const std::string& node) { return GetMember(node, "nodeName"); };
    Expect(setup, {
                      {"ancestor moved down", name(GetMember(GetVar("a"), "parentNode")), "b"},
                      {"its child above it", name(GetMember(GetVar("b"), "parentNode")), "a"},
                      {"gone from the document", GetMember(GetVar("x"), "firstChild"), "null"},
                      {"into itself", itself + Equals(GetMember(GetVar("a"), "lastChild"), GetVar("a")), "true"},
                      {"namespace found", GetMember(GetVar("a"), "namespaceURI"), ""},
                      {"written", TypeOf(Method(GetVar("a"), "toString")), "string"},
                      {"copied", TypeOf(Method(GetVar("a"), "cloneNode", {PushBoolean(true)})), "object"},
                  },
           7);
    Expect(setup, {{"refused from version 8", name(GetMember(GetMember(GetVar("x"), "firstChild"), "firstChild")),
                    "b"}});
}

TEST_F(XmlDocuments, IdsNameTheirElementsWhereTheVersionPutsThem)
{
    std::string ids = Xml("<a id='p'><b id='q'/></a>");
    std::string locked = SetVar("x", New("XML")) + SetMember(GetVar("x"), "idMap", New("Object")) +
                         SetMember(GetMember(GetVar("x"), "idMap"), "q", PushString("kept")) +
                         Discard(CallFunction("ASSetPropFlags", {GetMember(GetVar("x"), "idMap"), PushString("q"),
                                                                 PushInt(7)})) +
                         Discard(Method(GetVar("x"), "parseXML", {PushString("<a id='p'><b id='q'/></a>")})) +
                         SetVar("y", New("XML")) + SetMember(GetVar("y"), "idMap", PushInt(2)) +
                         Discard(Method(GetVar("y"), "parseXML", {PushString("<a id='p'/>")}));
    Expect(locked, {
                       {"map made", GetMember(GetMember(GetMember(ids, "idMap"), "q"), "nodeName"), "b"},
                       {"no map without ids", TypeOf(GetMember(Xml("<a/>"), "idMap")), "undefined"},
                       {"map that is no object", GetMember(GetVar("y"), "idMap"), "2"},
                       {"new name", GetMember(GetMember(GetMember(GetVar("x"), "idMap"), "p"), "nodeName"), "a"},
                       {"read-only name stays", GetMember(GetMember(GetVar("x"), "idMap"), "q"), "kept"},
                   });
    Expect("", {{"on the document before version 8", GetMember(GetMember(ids, "q"), "nodeName"), "b"},
                {"no map before version 8", TypeOf(GetMember(ids, "idMap")), "undefined"}},
           7);
}

TEST_F(XmlDocuments, PrototypesGetTheirPropertiesWhenObjectsAreMade)
{
    auto fresh = [](const char* className) { return SetMember(GetVar(className), "prototype", New("Object")); };
    std::string script =
        Trace(Owns(Prototype("XML"), "ignoreWhite")) + Trace(Owns(Prototype("XMLNode"), "nodeType")) +
        SetVar("x", New("XML")) + Trace(Owns(Prototype("XML"), "ignoreWhite")) + fresh("XML") +
        Discard(CallFunction("XML", {})) + Trace(Owns(Prototype("XML"), "ignoreWhite")) + fresh("XMLNode") +
        Discard(New("XMLNode", {PushInt(1)})) + Trace(Owns(Prototype("XMLNode"), "nodeType")) +
        Discard(Method(GetVar("x"), "createTextNode", {PushString("t")})) +
        Trace(Owns(Prototype("XMLNode"), "nodeType")) + fresh("XMLNode") +
        Discard(New("XMLNode", {PushInt(1), PushString("e")})) + Trace(Owns(Prototype("XMLNode"), "nodeType"));
    EXPECT_EQ(RunScript("", script, 8), (tLines{"false", "true", "true", "false", "false", "true", "true"}));
}

TEST_F(XmlDocuments, AValueSetOnThePrototypeStaysAndIsRead)
{
    std::string setup = SetMember(Prototype("XML"), "ignoreWhite", PushBoolean(true)) +
                        SetVar("x", Xml("<a> <b/> </a>"));
    Expect(setup, {{"white left out", Method(GetVar("x"), "toString"), "<a><b /></a>"},
                   {"value kept", GetMember(GetVar("x"), "ignoreWhite"), "true"}});
}

// The headers' array is a name of version 6 on: before, nothing reaches it.
TEST_F(XmlDocuments, RequestHeadersAreKeptFromVersion6)
{
    std::string setup = SetVar("x", New("XML")) +
                        Discard(Method(GetVar("x"), "addRequestHeader", {PushString("K"), PushString("V")})) +
                        Discard(CallFunction("ASSetPropFlags", {GetVar("x"), PushString("_customHeaders"), PushInt(0),
                                                                PushInt(PropertyFlag::VersionBits)}));
    std::string headers = GetMember(GetVar("x"), "_customHeaders");
    Expect(setup, {{"nothing pushed", GetMember(headers, "length"), "0"}}, 5);
    Expect(setup, {{"pushed", Method(headers, "join", {}), "K,V"}}, 6);
}

TEST_F(XmlDocuments, DecodeSetsTheVariablesOfAQuery)
{
    std::string setup = SetVar("o", New("Object")) +
                        SetMember(GetVar("o"), "decode", CallFunction("ASnative", {PushInt(301), PushInt(3)})) +
                        Discard(Method(GetVar("o"), "decode", {PushString("a=b&%26=%3D&=x&d")}));
    auto variable = [](const char* name) { return GetMember(GetVar("o"), name); };
    Expect(setup, {{"plain", variable("a"), "b"},
                   {"escaped", variable("&"), "="},
                   {"without a value", variable("d"), ""},
                   {"without a name", TypeOf(variable("")), "undefined"}});
}
