#include "player/actions/builtins/page_bridge_values.h"

#include <string>

#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/xml_parser.h"
#include "player/actions/builtins/xml_tree.h"

namespace {

// Values nested deeper than this are written and read as null.
constexpr int MaxDepth = 64;

bool IsArray(const cValue& value)
{
    return value.Is(eValueKind::Object) && value.AsObject()->Kind() == eObjectKind::Array;
}

bool IsPlainObject(const cValue& value)
{
    return value.Is(eValueKind::Object) && value.AsObject()->Kind() != eObjectKind::Function;
}

// The parts of an array (by index) or an object (its own names for-in
// sees), each written by part(name, value).
template <typename tPart>
void EachPart(const sNativeCall& call, const cValue& value, tPart part)
{
    const cObject& object = *value.AsObject();
    if (IsArray(value)) {
        for (uint32_t i = 0; i < object.Length() && i < MaxMadeElements; ++i)
            part(std::to_string(i), ReadMember(call, value, std::to_string(i).c_str()));
        return;
    }
    for (const std::string& name : object.EnumerableNames())
        part(name, ReadMember(call, value, name.c_str()));
}

}  // namespace

std::string QuoteForScript(const std::string& text)
{
    std::string quoted;
    for (char c : text) {
        if (c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

std::string ValueAsXml(const sNativeCall& call, const cValue& value, int depth)
{
    if (value.Is(eValueKind::String))
        return "<string>" + EscapeXml(value.AsString()) + "</string>";
    if (value.Is(eValueKind::Undefined))
        return "<undefined/>";
    if (value.Is(eValueKind::Number))
        return "<number>" + call.Convert().Text(value) + "</number>";
    if (value.Is(eValueKind::Boolean))
        return value.AsBoolean() ? "<true/>" : "<false/>";
    if (!IsPlainObject(value) || depth >= MaxDepth)
        return "<null/>";
    const char* kind = IsArray(value) ? "array" : "object";
    std::string xml = std::string("<") + kind + ">";
    EachPart(call, value, [&](const std::string& name, const cValue& part) {
        AppendBounded(xml, "<property id=\"" + name + "\">" + ValueAsXml(call, part, depth + 1) + "</property>");
    });
    return xml + "</" + kind + ">";
}

std::string ValueAsScript(const sNativeCall& call, const cValue& value, int depth)
{
    if (value.Is(eValueKind::String))
        return "\"" + QuoteForScript(value.AsString()) + "\"";
    if (!IsPlainObject(value))
        return value.Is(eValueKind::Object) ? "null" : call.Convert().Text(value);
    if (depth >= MaxDepth)
        return "null";
    bool array = IsArray(value);
    std::string script = array ? "[" : "({";
    bool first = true;
    EachPart(call, value, [&](const std::string& name, const cValue& part) {
        AppendBounded(script, std::string(first ? "" : ",") + (array ? "" : name + ":") +
                                  ValueAsScript(call, part, depth + 1));
        first = false;
    });
    return script + (array ? "]" : "})");
}

cValue XmlAsValue(sNativeCall& call, const cValue& node, const sBridgeMakers& makers, int depth)
{
    std::string kind = call.Convert().Text(ReadMember(call, node, "nodeName"));
    cValue text = ReadMember(call, ReadMember(call, node, "firstChild"), "nodeValue");
    if (kind == "number")
        return cValue::Number(call.Convert().Number(text));
    if (kind == "string")
        return cValue::String(text.Is(eValueKind::String) ? UnescapeXml(text.AsString(), call.Version) : "");
    if (kind == "true" || kind == "false")
        return cValue::Boolean(kind == "true");
    if (kind == "undefined")
        return cValue();
    bool array = kind == "array";
    if ((!array && kind != "object") || depth >= MaxDepth)
        return cValue::Null();
    tObjectRef made =
        array ? makers.Arrays.Make() : std::make_shared<cObject>(eObjectKind::Object, makers.Objects.lock());
    for (cValue property = ReadMember(call, node, "firstChild"); property.Is(eValueKind::Object);
         property = ReadMember(call, property, "nextSibling")) {
        std::string id = call.Convert().Text(ReadMember(call, ReadMember(call, property, "attributes"), "id"));
        made->Set(id, XmlAsValue(call, ReadMember(call, property, "firstChild"), makers, depth + 1), call.Version);
        ++call.Work;
    }
    return cValue::Object(made);
}
