// XMLNode and XML: nodes as scripts make and change them, and documents
// that read and write XML text. The tree is in xml_tree.h, the reading in
// xml_parser.h. The player has no network: loading a document fails.
#include <memory>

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
std::string Declarations(const cObject& node, int version)
{
    std::string text;
    for (const char* name : {"xmlDecl", "docTypeDecl"}) {
        cValue declaration = node.Get(name, version);
        if (!declaration.Is(eValueKind::Undefined))
            text += ToString(declaration, version);
    }
    return text;
}

void AddNodeMethods(const sBuiltins& builtins, cObject& prototype)
{
    builtins.Method(prototype, "appendChild", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
                        if (tObjectRef child = NodeArgument(call, 0))
                            cXmlTree::Insert(node, child, XmlNodeOf(call.This)->Children().size(), walked);
                        return cValue();
                    }));
    builtins.Method(prototype, "insertBefore", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
                        tObjectRef child = NodeArgument(call, 0);
                        tObjectRef before = NodeArgument(call, 1);
                        if (child != nullptr && before != nullptr && XmlNodeOf(call.Argument(1))->Parent() == node) {
                            const auto& children = XmlNodeOf(call.This)->Children();
                            size_t place = 0;
                            while (place < children.size() && children[place] != before)
                                ++place;
                            cXmlTree::Insert(node, child, place, walked);
                        }
                        return cValue();
                    }));
    builtins.Method(prototype, "removeNode", OnNode([](sNativeCall&, const tObjectRef& node, size_t& walked) {
                        cXmlTree::Detach(node, walked);
                        return cValue();
                    }));
    builtins.Method(prototype, "cloneNode", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
                        bool deep = ToBoolean(call.Argument(0), call.Version);
                        return cValue::Object(cXmlTree::Copy(node, deep, call.Version, walked));
                    }));
    builtins.Method(prototype, "hasChildNodes", OnNode([](sNativeCall& call, const tObjectRef&, size_t&) {
                        return cValue::Boolean(!XmlNodeOf(call.This)->Children().empty());
                    }));
    builtins.Method(prototype, "toString", OnNode([](sNativeCall& call, const tObjectRef& node, size_t& walked) {
                        std::string text = Declarations(*node, call.Version);
                        AppendBounded(text, WriteXml(node, call.Version, walked));
                        return cValue::String(text);
                    }));
}

// Replaces the document's children with what text holds.
void ParseInto(sNativeCall& call, const tObjectRef& document, const cValue& text, size_t& walked)
{
    const int version = call.Version;
    cXmlTree::Clear(document, walked);
    bool ignoreWhite = ToBoolean(document->Get("ignoreWhite", version), version);
    sXmlParse parse = ParseXml(ToString(text, version), document, ignoreWhite, version, walked);
    document->Set("status", cValue::Number(parse.Status), version);
    if (!parse.Declaration.empty())
        document->Set("xmlDecl", cValue::String(parse.Declaration), version);
    if (!parse.DocType.empty())
        document->Set("docTypeDecl", cValue::String(parse.DocType), version);
}

// What a document does without a network: sending fails at once; a load
// starts and never brings anything.
void AddLoadingMethods(const sBuiltins& builtins, cObject& prototype)
{
    auto startLoad = [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object) || call.Arguments.empty())
            return cValue::Boolean(false);
        call.This.AsObject()->Set("loaded", cValue::Boolean(false), call.Version);
        return cValue::Boolean(true);
    };
    builtins.Method(prototype, "load", startLoad);
    builtins.Method(prototype, "sendAndLoad", startLoad);
    builtins.Method(prototype, "send", [](sNativeCall&) { return cValue::Boolean(false); });
    builtins.Method(prototype, "addRequestHeader", [](sNativeCall&) { return cValue(); });
    builtins.Method(prototype, "getBytesLoaded", [](sNativeCall&) { return cValue(); });
    builtins.Method(prototype, "getBytesTotal", [](sNativeCall&) { return cValue(); });
    builtins.Method(prototype, "onLoad", [](sNativeCall&) { return cValue(); });
    // What arrives for a load: the text, or undefined when it failed.
    builtins.Method(prototype, "onData", OnNode([](sNativeCall& call, const tObjectRef& document, size_t& walked) {
                        bool arrived = !call.Argument(0).Is(eValueKind::Undefined);
                        if (arrived) {
                            ParseInto(call, document, call.Argument(0), walked);
                            document->Set("loaded", cValue::Boolean(true), call.Version);
                        }
                        cValue ignored;
                        call.Invoke(document->Get("onLoad", call.Version), call.This, {cValue::Boolean(arrived)},
                                    ignored);
                        return cValue();
                    }));
    builtins.Constant(prototype, "contentType", cValue::String("application/x-www-form-urlencoded"));
}

void AddDocumentMethods(const sBuiltins& builtins, cObject& prototype, const tMaker& maker)
{
    builtins.Method(prototype, "parseXML", OnNode([](sNativeCall& call, const tObjectRef& document, size_t& walked) {
                        ParseInto(call, document, call.Argument(0), walked);
                        return cValue();
                    }));
    for (int type : {XmlElementNode, XmlTextNode}) {
        builtins.Method(prototype, type == XmlElementNode ? "createElement" : "createTextNode",
                        [maker, type](sNativeCall& call) {
                            tObjectRef node = maker->MakeNode(type, call.Version);
                            cXmlNode& state = *XmlNodeOf(cValue::Object(node));
                            (type == XmlElementNode ? state.Name : state.Value) =
                                cValue::String(call.Text(0));
                            return cValue::Object(node);
                        });
    }
    AddLoadingMethods(builtins, prototype);
}

}  // namespace

void AddXmlObjects(const sBuiltins& builtins)
{
    const int version = builtins.Version;
    tObjectRef nodePrototype = builtins.Prototype();
    cObject& nodeConstructor = builtins.Constructor("XMLNode", nullptr, nodePrototype);
    auto maker = std::make_shared<cXmlMaker>(builtins.Globals.Get("XMLNode", version).AsObject(),
                                             builtins.ObjectPrototype, cArrayMaker(builtins.ArrayPrototype));
    // The methods hold the maker; it holds nothing that holds them.
    nodeConstructor.Native = [maker](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object)) {
            int type = call.Convert().Int32(call.Argument(0));
            maker->Attach(*call.This.AsObject(), type);
            cXmlNode& state = *XmlNodeOf(call.This);
            (type == XmlElementNode ? state.Name : state.Value) =
                cValue::String(call.Text(1));
        }
        return cValue();
    };
    AddNodeMethods(builtins, *nodePrototype);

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
    AddDocumentMethods(builtins, *documentPrototype, maker);
}
