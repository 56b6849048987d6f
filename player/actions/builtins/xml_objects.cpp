// XMLNode and XML: nodes as scripts make and change them, and documents
// that read and write XML text. The tree is in xml_tree.h, the reading in
// xml_parser.h. The player has no network: loading a document fails.
#include <memory>
#include <vector>

#include "player/actions/builtins/document_loading.h"
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/builtins/xml_parser.h"
#include "player/actions/builtins/xml_tree.h"
#include "player/actions/conversions.h"

namespace {

using tMaker = std::shared_ptr<cXmlMaker>;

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
    for (const cValue* declaration : {&node.XmlDecl, &node.DocTypeDecl}) {
        if (!declaration->Is(eValueKind::Undefined))
            text += ToString(*declaration, version);
    }
    return text;
}

// The prefix the nearest declaration of uri gives it, "" for a default
// namespace; null when none declares it.
cValue PrefixOf(const tObjectRef& node, const std::string& uri, int version)
{
    for (cXmlNode* state = XmlNodeOf(cValue::Object(node)); state != nullptr;
         state = state->Parent() ? XmlNodeOf(cValue::Object(state->Parent())) : nullptr) {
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
void AddNodeProperties(tMembers& members)
{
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
}

// appendChild and insertBefore leave a node that is already a child of
// "this" where it is.
tMembers NodeMembers()
{
    tMembers members;
    AddNodeProperties(members);
    auto method = [&members](const char* name, tNativeFunction native) {
        members.push_back(Member::Method(name, Member::HiddenPermanent, std::move(native)));
    };
    method("appendChild", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
               tObjectRef child = NodeArgument(call, 0);
               if (child != nullptr && XmlNodeOf(cValue::Object(child))->Parent() != node)
                   cXmlTree::Insert(node, child, XmlNodeOf(call.This)->Children().size(), walked);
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
                   cXmlTree::Insert(node, child, place, walked);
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
        document->Set("idMap", map, call.Version);
    }
    return map.Is(eValueKind::Object) ? map.AsObject() : nullptr;
}

// Names every element below document that has an id attribute by it, in
// the order of the text, as assignments (setters are called).
void MapIds(sNativeCall& call, const tObjectRef& document, size_t& walked)
{
    tObjectRef target = IdTarget(call, document);
    if (target == nullptr)
        return;
    std::vector<tObjectRef> pending{document};
    while (!pending.empty()) {
        tObjectRef node = pending.back();
        pending.pop_back();
        ++walked;
        cXmlNode& state = *XmlNodeOf(cValue::Object(node));
        if (node != document && state.Type == XmlElementNode) {
            if (const cValue* id = state.Attributes()->Find("id", call.Version))
                WriteMember(call, target, ToString(*id, call.Version), cValue::Object(node));
        }
        for (auto child = state.Children().rbegin(); child != state.Children().rend(); ++child)
            pending.push_back(*child);
    }
}

// Replaces the document's children with what text holds.
void ParseInto(sNativeCall& call, const tObjectRef& document, const cValue& text, size_t& walked)
{
    const int version = call.Version;
    cXmlTree::Clear(document, walked);
    bool ignoreWhite = ToBoolean(document->Get("ignoreWhite", version), version);
    sXmlParse parse = ParseXml(ToString(text, version), document, ignoreWhite, version, walked);
    cXmlNode& state = *XmlNodeOf(cValue::Object(document));
    state.Status = cValue::Number(parse.Status);
    if (!parse.Declaration.empty())
        state.XmlDecl = cValue::String(parse.Declaration);
    if (!parse.DocType.empty())
        state.DocTypeDecl = cValue::String(parse.DocType);
    MapIds(call, document, walked);
}

// A property of documents kept in the node state; writes keep the value.
sMember DocumentProperty(const char* name, cValue cXmlNode::*part)
{
    return Member::Property(
        name, Member::HiddenPermanent,
        [part](sNativeCall& call) {
            cXmlNode* node = XmlNodeOf(call.This);
            return node != nullptr ? node->*part : cValue();
        },
        [part](sNativeCall& call) {
            if (cXmlNode* node = XmlNodeOf(call.This))
                node->*part = call.Argument(0);
            return cValue();
        });
}

tMembers DocumentMembers(const sBuiltins& builtins, const tMaker& maker)
{
    tMembers members = LoadingMembers(builtins);
    members.push_back(Member::ScriptMethod("onData", Member::HiddenPermanent,
                                     OnNode([](sNativeCall& call, const tObjectRef& document, size_t& walked) {
                                         bool arrived = !call.Argument(0).Is(eValueKind::Undefined);
                                         if (arrived) {
                                             ParseInto(call, document, call.Argument(0), walked);
                                             document->Set("loaded", cValue::Boolean(true), call.Version);
                                         }
                                         cValue ignored;
                                         call.Invoke(document->Get("onLoad", call.Version), call.This,
                                                     {cValue::Boolean(arrived)}, ignored);
                                         return cValue();
                                     })));
    members.push_back(Member::Method("parseXML", Member::HiddenPermanent,
                                     OnNode([](sNativeCall& call, const tObjectRef& document, size_t& walked) {
                                         ParseInto(call, document, call.Argument(0), walked);
                                         return cValue();
                                     })));
    for (int type : {XmlElementNode, XmlTextNode}) {
        members.push_back(Member::Method(type == XmlElementNode ? "createElement" : "createTextNode",
                                         Member::HiddenPermanent, [maker, type](sNativeCall& call) {
                                             tObjectRef node = maker->MakeNode(type, call.Version);
                                             cXmlNode& state = *XmlNodeOf(cValue::Object(node));
                                             (type == XmlElementNode ? state.Name : state.Value) =
                                                 cValue::String(call.Text(0));
                                             return cValue::Object(node);
                                         }));
    }
    members.push_back(Member::Value("ignoreWhite", Member::HiddenPermanent, cValue::Boolean(false)));
    members.push_back(DocumentProperty("status", &cXmlNode::Status));
    members.push_back(DocumentProperty("xmlDecl", &cXmlNode::XmlDecl));
    members.push_back(DocumentProperty("docTypeDecl", &cXmlNode::DocTypeDecl));
    return members;
}

}  // namespace

void AddXmlObjects(const sBuiltins& builtins)
{
    tObjectRef nodePrototype = builtins.Prototype();
    cObject& nodeConstructor = builtins.Constructor("XMLNode", nullptr, nodePrototype);
    auto maker = std::make_shared<cXmlMaker>(builtins.Globals.Get("XMLNode", builtins.Version).AsObject(),
                                             cArrayMaker(builtins.ArrayPrototype));
    // The methods hold the maker; it holds nothing that holds them. A node
    // is made only of a type and a text, neither undefined: "this" stays a
    // plain object otherwise.
    nodeConstructor.Native = [maker](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object) && !call.Argument(0).Is(eValueKind::Undefined) &&
            !call.Argument(1).Is(eValueKind::Undefined)) {
            int type = call.Convert().Int32(call.Argument(0));
            maker->Attach(*call.This.AsObject(), type);
            cXmlNode& state = *XmlNodeOf(call.This);
            (type == XmlElementNode ? state.Name : state.Value) = cValue::String(call.Text(1));
        }
        return cValue();
    };
    builtins.Declare(*nodePrototype, NodeMembers());

    auto documentPrototype = std::make_shared<cObject>(eObjectKind::Object, nodePrototype);
    builtins.Constructor("XML", [maker](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        maker->Attach(*call.This.AsObject(), XmlElementNode);
        cValue text = call.Argument(0);
        if (!text.Is(eValueKind::Undefined) && !text.Is(eValueKind::Null)) {
            size_t walked = 0;
            ParseInto(call, call.This.AsObject(), text, walked);
            call.Work += walked / NodesPerAction;
        }
        return cValue();
    }, documentPrototype);
    builtins.Declare(*documentPrototype, DocumentMembers(builtins, maker));
}
