// flash.external.ExternalInterface as a player without a page around it
// has it: no container is available, calls give null and callbacks are not
// taken. Its helpers that quote text for a page, and read it back, work as
// usual.
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/page_bridge_values.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/builtins/xml_parser.h"
#include "player/actions/builtins/xml_tree.h"
#include "player/actions/conversions.h"

namespace {

// A helper that changes the text of its first argument; null for no
// argument or an empty text.
tNativeFunction QuotingHelper(std::string (*quote)(const std::string&))
{
    return [quote](sNativeCall& call) {
        if (call.Arguments.empty())
            return cValue::Null();
        std::string text = call.Text(0);
        return text.empty() ? cValue::Null() : cValue::String(quote(text));
    };
}

// The helpers, written as scripts, that turn values into the XML and
// script text of calls and back. _callIn answers calls from a page, which
// never come.
tMembers ValueHelpers(const sBuiltins& builtins)
{
    sBridgeMakers makers{cArrayMaker(builtins.ArrayPrototype), builtins.ObjectPrototype};
    auto xml = [](sNativeCall& call) { return cValue::String(ValueAsXml(call, call.Argument(0))); };
    auto script = [](sNativeCall& call) { return cValue::String(ValueAsScript(call, call.Argument(0))); };
    auto value = [makers](sNativeCall& call) { return XmlAsValue(call, call.Argument(0), makers); };
    // The arguments of a call: XML of each one in <arguments>, or an array of
    // the values of the children of an <arguments> node.
    auto argumentsXml = [](sNativeCall& call) {
        std::string text = "<arguments>";
        cValue list = call.Argument(0);
        double count = list.Is(eValueKind::Object) ? call.Convert().Number(ReadMember(call, list, "length")) : 0;
        for (double i = 0; i < count && i < MaxMadeElements; ++i)
            AppendBounded(text, ValueAsXml(call, ReadMember(call, list, std::to_string(int(i)).c_str())));
        return cValue::String(text + "</arguments>");
    };
    auto argumentsValue = [makers](sNativeCall& call) {
        std::vector<cValue> values;
        for (cValue child = ReadMember(call, call.Argument(0), "firstChild");
             child.Is(eValueKind::Object) && values.size() < MaxMadeElements;
             child = ReadMember(call, child, "nextSibling"))
            values.push_back(XmlAsValue(call, child, makers));
        return cValue::Object(makers.Arrays.Make(values));
    };
    constexpr uint16_t Flags = Member::Locked;
    return {
        Member::ScriptMethod("_toXML", Flags, xml),
        Member::ScriptMethod("_arrayToXML", Flags, xml),
        Member::ScriptMethod("_objectToXML", Flags, xml),
        Member::ScriptMethod("_argumentsToXML", Flags, argumentsXml),
        Member::ScriptMethod("_toJS", Flags, script),
        Member::ScriptMethod("_arrayToJS", Flags, script),
        Member::ScriptMethod("_objectToJS", Flags, script),
        Member::ScriptMethod("_toAS", Flags, value),
        Member::ScriptMethod("_arrayToAS", Flags, value),
        Member::ScriptMethod("_objectToAS", Flags, value),
        Member::ScriptMethod("_argumentsToAS", Flags, argumentsValue),
        Member::ScriptMethod("_callIn", Flags, [](sNativeCall&) { return cValue(); }),
    };
}

}  // namespace

// A class whose members, its prototype and constructor too, are all
// locked; available reads false.
void AddExternalInterface(const sBuiltins& builtins)
{
    cObject& external = builtins.Package({"flash", "external"});
    tObjectRef prototype = builtins.Prototype();
    cObject& bridge = builtins.Constructor(external, "ExternalInterface", [](sNativeCall&) { return cValue(); },
                                           prototype);
    auto none = [](sNativeCall&) { return cValue::Null(); };
    auto refused = [](sNativeCall&) { return cValue::Boolean(false); };
    builtins.Declare(bridge, {
        Member::Property("available", Member::Locked, refused),
        Member::ScriptMethod("call", Member::Locked, none),
        Member::ScriptMethod("addCallback", Member::Locked, refused),
        Member::Method("_addCallback", Member::Locked, refused),
        Member::Method("_callOut", Member::Locked, none),
        Member::Method("_evalJS", Member::Locked, none),
        Member::Method("_initJS", Member::Locked, [](sNativeCall&) { return cValue(); }),
        Member::Method("_objectID", Member::Locked, none),
        Member::Method("_escapeXML", Member::Locked, QuotingHelper(EscapeXml)),
        Member::Method("_unescapeXML", Member::Locked, [](sNativeCall& call) {
            std::string text = call.Arguments.empty() ? std::string() : call.Text(0);
            return text.empty() ? cValue::Null() : cValue::String(UnescapeXml(text, call.Version));
        }),
        Member::Method("_jsQuoteString", Member::Locked, QuotingHelper(QuoteForScript)),
    });
    builtins.Declare(bridge, ValueHelpers(builtins));
    builtins.Lock(bridge);
}
