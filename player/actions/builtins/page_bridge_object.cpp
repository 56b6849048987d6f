// flash.external.ExternalInterface as a player without a page around it
// has it: no container is available, calls give null and callbacks are not
// taken. Its helpers that quote text for a page, and read it back, work as
// usual.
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

// Text for a quoted script string: double quotes get a backslash.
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
    builtins.Lock(bridge);
}
