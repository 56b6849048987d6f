// flash.external.ExternalInterface as a player without a page around it
// has it: no container is available, calls give null and callbacks are not
// taken. Its helpers that quote text for a page work as usual.
#include "player/actions/builtins/standard_parts.h"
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

void AddExternalInterface(const sBuiltins& builtins)
{
    cObject& external = builtins.Package({"flash", "external"});
    tObjectRef object = builtins.Prototype();
    external.Define("ExternalInterface", cValue::Object(object), Member::Hidden, builtins.Version);
    tMembers members = {Member::Value("available", Member::HiddenPermanent, cValue::Boolean(false))};
    members.push_back(Member::Method("call", Member::HiddenPermanent, [](sNativeCall&) { return cValue::Null(); }));
    members.push_back(Member::Method("addCallback", Member::HiddenPermanent, [](sNativeCall&) { return cValue::Boolean(false); }));
    members.push_back(Member::Method("_escapeXML", Member::HiddenPermanent, QuotingHelper(EscapeXml)));
    members.push_back(Member::Method("_jsQuoteString", Member::HiddenPermanent, QuotingHelper(QuoteForScript)));
    builtins.Declare(*object, members);
}
