// XMLNode and XML: nodes as scripts make and change them, and documents
// that read and write XML text. The tree is in xml_tree.h, the reading in
// xml_parser.h. The player has no network: loading a document fails.
#include <cmath>
#include <memory>
#include <vector>

#include "player/actions/builtins/document_loading.h"
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/deferred_members.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/builtins/xml_parser.h"
#include "player/actions/builtins/xml_tree.h"
#include "player/actions/conversions.h"

namespace {

tObjectRef ThisNode(const sNativeCall& call)
{
    return XmlNodeOf(call.This) != nullptr ? call.This.AsObject() : nullptr;
}

// The argument at index when it is a node, else null.
tObjectRef NodeArgument(const sNativeCall& call, size_t index)
{
    cValue argument = call.Argument(index);
    return XmlNodeOf(argument) != nullptr ? argument.AsObject() : nullptr;
}

// A native method that acts on "this" when it is a node and gives
// undefined otherwise. The method counts the nodes it walks in walked.
template <typename tMethod>
tNativeFunction OnNode(tMethod method)
{
    return [method](sNativeCall& call) {
        tObjectRef node = ThisNode(call);
        if (node == nullptr)
            return cValue();
        size_t walked = 0;
        cValue result = method(call, node, walked);
        call.Work += walked / NodesPerAction;
        return result;
    };
}

// Text before a node's own: a document's declarations.
std::string Declarations(const cXmlNode& node, int version)
{
    std::string text;
    if (node.Document == nullptr)
        return text;
    for (const cValue* declaration : {&node.Document->XmlDecl, &node.Document->DocTypeDecl}) {
        if (!declaration->Is(eValueKind::Undefined))
            text += ToString(*declaration, version);
    }
    return text;
}

// Whether "this" is an object that `new` makes: the constructors do
// nothing when called as plain functions. A super() call in a constructor
// that `new` runs makes its object too.
bool MakesObject(const sNativeCall& call)
{
    return call.This.Is(eValueKind::Object) && (call.Constructing || call.UnderNew);
}

// The prefix the nearest declaration of uri gives it, "" for a default
// namespace; null when none declares it.
cValue PrefixOf(const tObjectRef& node, const std::string& uri, int version)
{
    for (cXmlNode* state : NodeAndAncestors(XmlNodeOf(cValue::Object(node)))) {
        const cObject& attributes = *state->Attributes();
        for (const std::string& name : attributes.Names()) {
            const cValue* value = attributes.Find(name, version);
            if (value == nullptr || ToString(*value, version) != uri || name.compare(0, 5, "xmlns") != 0)
                continue;
            if (name.size() == 5)
                return cValue::String("");
            if (name[5] == ':')
                return cValue::String(name.substr(6));
        }
    }
    return cValue::Null();
}

// The node properties: each reads from and writes to the node "this" is;
// on other objects they read as undefined.
tMembers NodeProperties()
{
    tMembers members;
    for (const char* const* name = XmlNodeProperties; *name != nullptr; ++name) {
        std::string property = *name;
        members.push_back(Member::Property(
            *name, Member::HiddenPermanent,
            [property](sNativeCall& call) {
                cXmlNode* node = XmlNodeOf(call.This);
                return node != nullptr ? ReadNodeProperty(*node, property, call.Version) : cValue();
            },
            [property](sNativeCall& call) {
                if (cXmlNode* node = XmlNodeOf(call.This))
                    WriteNodeProperty(*node, property, call.Argument(0), call.Convert());
                return cValue();
            }));
    }
    return members;
}

// appendChild and insertBefore leave a node that is already a child of
// "this" where it is.
tMembers NodeMembers()
{
    tMembers members;
    auto method = [&members](const char* name, tNativeFunction native) {
        members.push_back(Member::Method(name, Member::HiddenPermanent, std::move(native)));
    };
    method("appendChild", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
               tObjectRef child = NodeArgument(call, 0);
               if (child != nullptr && XmlNodeOf(cValue::Object(child))->Parent() != node)
                   cXmlTree::Insert(node, child, XmlNodeOf(call.This)->Children().size(), call.Version, walked);
               return cValue();
           }));
    method("cloneNode", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
               bool deep = ToBoolean(call.Argument(0), call.Version);
               return cValue::Object(cXmlTree::Copy(node, deep, call.Version, walked));
           }));
    method("getNamespaceForPrefix", OnNode([](sNativeCall& call, const tObjectRef& node, size_t&) {
               return call.Arguments.empty() ? cValue::Null()
                                             : NamespaceOf(*XmlNodeOf(cValue::Object(node)), call.Text(0), call.Version);
           }));
    method("getPrefixForNamespace", OnNode([](sNativeCall& call, const tObjectRef& node, size_t&) {
               return call.Arguments.empty() ? cValue() : PrefixOf(node, call.Text(0), call.Version);
           }));
    method("hasChildNodes", OnNode([](sNativeCall& call, const tObjectRef&, size_t&) {
               return cValue::Boolean(!XmlNodeOf(call.This)->Children().empty());
           }));
    method("insertBefore", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
               tObjectRef child = NodeArgument(call, 0);
               tObjectRef before = NodeArgument(call, 1);
               if (child != nullptr && before != nullptr && XmlNodeOf(call.Argument(1))->Parent() == node &&
                   XmlNodeOf(cValue::Object(child))->Parent() != node) {
                   const auto& children = XmlNodeOf(call.This)->Children();
                   size_t place = 0;
                   while (place < children.size() && children[place] != before)
                       ++place;
                   cXmlTree::Insert(node, child, place, call.Version, walked);
               }
               return cValue();
           }));
    method("removeNode", OnNode([](sNativeCall&, const tObjectRef& node, size_t& walked) {
               cXmlTree::Detach(node, walked);
               return cValue();
           }));
    method("toString", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
               std::string text = Declarations(*XmlNodeOf(call.This), call.Version);
               AppendBounded(text, WriteXml(node, call.Version, walked));
               return cValue::String(text);
           }));
    return members;
}

// Where a parse names the elements that have an id: the document's idMap
// from version 8 on (made when missing; none when it is no object), the
// document itself before.
tObjectRef IdTarget(sNativeCall& call, const tObjectRef& document)
{
    if (call.Version < 8)
        return document;
    cValue map = ReadMember(call, cValue::Object(document), "idMap");
    if (map.Is(eValueKind::Undefined)) {
        map = cValue::Object(std::make_shared<cObject>(eObjectKind::Object, nullptr));
        WriteMember(call, document, "idMap", map);
    }
    return map.Is(eValueKind::Object) ? map.AsObject() : nullptr;
}

// Names an element just read by its id attribute, when it has one, as an
// assignment does (setters are called, read-only names stay): while the
// parse goes on, so that a setter sees the document as far as it is read.
void MapId(sNativeCall& call, const tObjectRef& document, const tObjectRef& element)
{
    const cValue* id = XmlNodeOf(cValue::Object(element))->Attributes()->Find("id", call.Version);
    if (id == nullptr)
        return;
    std::string name = call.Convert().Text(*id);
    if (tObjectRef target = IdTarget(call, document))
        WriteMember(call, target, name, cValue::Object(element));
}

// Replaces the document's children, declarations and status with what
// text holds, as far as it reads; ignoreWhite is read as scripts read it
// when the parse starts.
void ParseInto(sNativeCall& call, const tObjectRef& document, const std::string& text, size_t& walked)
{
    cXmlNode* node = XmlNodeOf(cValue::Object(document));
    if (node == nullptr || node->Document == nullptr)
        return;
    cXmlTree::Clear(document, walked);
    sXmlDocument& state = *node->Document;
    state.XmlDecl = cValue();
    state.DocTypeDecl = cValue();
    state.Status = XmlOk;
    bool ignoreWhite = call.Convert().Boolean(ReadMember(call, cValue::Object(document), "ignoreWhite"));
    sXmlParse parse = ParseXml(text, document, ignoreWhite, call.Version, walked,
                               [&call, &document](const tObjectRef& element) { MapId(call, document, element); });
    // A setter called on the way may have made the document anew.
    cXmlNode* now = XmlNodeOf(cValue::Object(document));
    if (now == nullptr || now->Document == nullptr)
        return;
    now->Document->Status = parse.Status;
    if (!parse.Declaration.empty())
        now->Document->XmlDecl = cValue::String(parse.Declaration);
    if (!parse.DocType.empty())
        now->Document->DocTypeDecl = cValue::String(parse.DocType);
}

// A native acting on the document state of "this"; undefined when "this"
// is no document.
template <typename tMethod>
tNativeFunction OnDocument(tMethod method)
{
    return [method](sNativeCall& call) {
        cXmlNode* node = XmlNodeOf(call.This);
        return node != nullptr && node->Document != nullptr ? method(call, *node->Document) : cValue();
    };
}

// What a truth written to ignoreWhite or loaded becomes: an object is
// made text first (its toString is called), as the reference does.
bool WrittenTruth(sNativeCall& call)
{
    cValue value = call.Argument(0);
    if (value.Is(eValueKind::Object))
        call.Text(0);
    return call.Convert().Boolean(value);
}

// The properties documents get: writes of undefined leave each as it was.
tMembers DocumentProperties()
{
    auto property = [](const char* name, auto read, auto write) {
        return Member::Property(name, Member::HiddenPermanent,
                                OnDocument([read](sNativeCall&, sXmlDocument& state) { return read(state); }),
                                OnDocument([write](sNativeCall& call, sXmlDocument& state) {
                                    if (!call.Argument(0).Is(eValueKind::Undefined))
                                        write(call, state);
                                    return cValue();
                                }));
    };
    return {
        property(
            "ignoreWhite", [](sXmlDocument& state) { return cValue::Boolean(state.IgnoreWhite); },
            [](sNativeCall& call, sXmlDocument& state) { state.IgnoreWhite = WrittenTruth(call); }),
        // A status is the whole part of a number (0 for one not finite), read
        // after the value is made text.
        property(
            "status", [](sXmlDocument& state) { return cValue::Number(state.Status); },
            [](sNativeCall& call, sXmlDocument& state) {
                call.Text(0);
                double number = call.Number(0);
                state.Status = std::isfinite(number) ? NumberToInt32(number) : 0;
            }),
        property(
            "xmlDecl", [](sXmlDocument& state) { return state.XmlDecl; },
            [](sNativeCall& call, sXmlDocument& state) { state.XmlDecl = cValue::String(call.Text(0)); }),
        property(
            "docTypeDecl", [](sXmlDocument& state) { return state.DocTypeDecl; },
            [](sNativeCall& call, sXmlDocument& state) { state.DocTypeDecl = cValue::String(call.Text(0)); }),
        property(
            "contentType", [](sXmlDocument& state) { return state.ContentType; },
            [](sNativeCall& call, sXmlDocument& state) { state.ContentType = call.Argument(0); }),
        property(
            "loaded", [](sXmlDocument& state) { return state.Loaded; },
            [](sNativeCall& call, sXmlDocument& state) { state.Loaded = cValue::Boolean(WrittenTruth(call)); }),
    };
}

// createElement and createTextNode: a node of type with the text of the
// argument as its name or value; undefined without one, or when "this" is
// no document.
sMember NodeMaker(const char* name, int type, const std::shared_ptr<cXmlMaker>& maker,
                  const tDeferredMembers& nodeProperties)
{
    return Member::Method(name, Member::HiddenPermanent,
                          OnNode([maker, type, nodeProperties](sNativeCall& call, const tObjectRef&, size_t&) {
                              if (XmlNodeOf(call.This)->Document == nullptr || call.Argument(0).Is(eValueKind::Undefined))
                                  return cValue();
                              std::string text = call.Text(0);
                              nodeProperties->PutOnClass(call.Version);
                              tObjectRef node = maker->MakeNode(type, call.Version);
                              cXmlNode& state = *XmlNodeOf(cValue::Object(node));
                              (type == XmlElementNode ? state.Name : state.Value) = cValue::String(text);
                              return cValue::Object(node);
                          }));
}

tMembers DocumentMembers(const sBuiltins& builtins, const std::shared_ptr<cXmlMaker>& maker,
                         const tDeferredMembers& nodeProperties)
{
    tMembers members = LoadingMembers(builtins);
    // What arrives for a load goes to the document's parseXML, as the
    // reference's script has it, which a movie may replace.
    members.push_back(Member::ScriptMethod("onData", Member::HiddenPermanent,
                                           OnNode([](sNativeCall& call, const tObjectRef& document, size_t&) {
                                               bool arrived = !call.Argument(0).Is(eValueKind::Undefined);
                                               cValue ignored;
                                               if (arrived) {
                                                   call.Invoke(ReadMember(call, call.This, "parseXML"), call.This,
                                                               {cValue::String(call.Text(0))}, ignored);
                                                   WriteMember(call, document, "loaded", cValue::Boolean(true));
                                               }
                                               call.Invoke(ReadMember(call, call.This, "onLoad"), call.This,
                                                           {cValue::Boolean(arrived)}, ignored);
                                               return cValue();
                                           })));
    members.push_back(Member::Method("parseXML", Member::HiddenPermanent,
                                     OnNode([](sNativeCall& call, const tObjectRef& document, size_t& walked) {
                                         if (!call.Argument(0).Is(eValueKind::Undefined))
                                             ParseInto(call, document, call.Text(0), walked);
                                         return cValue();
                                     })));
    members.push_back(NodeMaker("createElement", XmlElementNode, maker, nodeProperties));
    members.push_back(NodeMaker("createTextNode", XmlTextNode, maker, nodeProperties));
    return members;
}

}  // namespace

void AddXmlObjects(const sBuiltins& builtins)
{
    tObjectRef nodePrototype = builtins.Prototype();
    cObject& nodeConstructor = builtins.Constructor("XMLNode", nullptr, nodePrototype);
    auto maker = std::make_shared<cXmlMaker>(builtins.Globals.Get("XMLNode", builtins.Version).AsObject(),
                                             builtins.Globals.Get("Array", builtins.Version).AsObject(),
                                             cArrayMaker(builtins.ArrayPrototype));
    auto nodeProperties = std::make_shared<const cDeferredMembers>(builtins, "XMLNode", NodeProperties());
    auto documentProperties = std::make_shared<const cDeferredMembers>(builtins, "XML", DocumentProperties());
    // The methods hold the maker; it holds nothing that holds them. A node
    // is made only of a type and a text, neither undefined: "this" stays a
    // plain object otherwise.
    nodeConstructor.Native = [maker, nodeProperties](sNativeCall& call) {
        if (MakesObject(call) && !call.Argument(0).Is(eValueKind::Undefined) &&
            !call.Argument(1).Is(eValueKind::Undefined)) {
            nodeProperties->PutOnClass(call.Version);
            int type = call.Convert().Int32(call.Argument(0));
            std::string text = call.Text(1);
            maker->Attach(*call.This.AsObject(), type);
            cXmlNode& state = *XmlNodeOf(call.This);
            (type == XmlElementNode ? state.Name : state.Value) = cValue::String(text);
        }
        return cValue();
    };
    nodeProperties->PutOn(*nodePrototype, builtins.Version);
    builtins.Declare(*nodePrototype, NodeMembers());

    auto documentPrototype = std::make_shared<cObject>(eObjectKind::Object, nodePrototype);
    builtins.Constructor("XML", [maker, documentProperties](sNativeCall& call) {
        if (!MakesObject(call))
            return cValue();
        documentProperties->PutOnClass(call.Version);
        maker->Attach(*call.This.AsObject(), XmlElementNode);
        XmlNodeOf(call.This)->Document = std::make_unique<sXmlDocument>();
        if (!call.Argument(0).Is(eValueKind::Undefined)) {
            size_t walked = 0;
            ParseInto(call, call.This.AsObject(), call.Text(0), walked);
            call.Work += walked / NodesPerAction;
        }
        return cValue();
    }, documentPrototype);
    builtins.Declare(*documentPrototype, DocumentMembers(builtins, maker, nodeProperties));
}
