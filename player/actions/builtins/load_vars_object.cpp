// LoadVars: an object whose own properties travel as URL-encoded
// variables. toString writes them ("name=value&…", each part through the
// global escape function, as movies may replace it), decode reads them
// back; loading is that of document_loading.h. The class is there in
// every version, what its prototype holds from version 6 on.
#include <cctype>
#include <string>

#include "player/actions/builtins/document_loading.h"
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"

namespace {

// A part of URL-encoded text as it reads: "%XX" is the byte XX, "+" a space.
std::string Decoded(const std::string& text)
{
    auto hex = [&](size_t at) { return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); };
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && hex(i + 1) && hex(i + 2)) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// Sets the variables of "name=value&…" text on object; parts without a
// name are passed over, a part without "=" sets an empty text.
void Decode(cObject& object, const std::string& text, int version)
{
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        std::string part = text.substr(start, end - start);
        size_t equals = part.find('=');
        std::string name = Decoded(part.substr(0, equals));
        if (!name.empty())
            object.Set(name, cValue::String(equals == std::string::npos ? "" : Decoded(part.substr(equals + 1))),
                       version);
        start = end + 1;
    }
}

// The text of value through the global function escape.
std::string Escaped(sNativeCall& call, const cObject& globals, const std::string& text)
{
    cValue escaped;
    if (!call.Invoke(globals.Get("escape", call.Version), cValue(), {cValue::String(text)}, escaped))
        return text;
    return call.Convert().Text(escaped);
}

// The variables as "name=value&…": each pair is pushed, through push, to
// an array that is then joined, as the reference's script does.
cValue ToText(sNativeCall& call, const cObject& globals, const cArrayMaker& arrays)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue::String("");
    const cObject& self = *call.This.AsObject();
    cValue pairs = cValue::Object(arrays.Make());
    cValue push = ReadMember(call, pairs, "push"), ignored;
    std::vector<std::string> names = self.EnumerableNames();
    for (const std::string& name : names) {
        std::string pair = Escaped(call, globals, name) + "=" +
                           Escaped(call, globals, call.Convert().Text(self.Get(name, call.Version)));
        call.Invoke(push, pairs, {cValue::String(pair)}, ignored);
    }
    call.Work += names.size();
    std::string text;
    const cObject& list = *pairs.AsObject();
    for (uint32_t i = 0; i < list.Length() && text.size() < MaxTextLength; ++i)
        text += (i == 0 ? "" : "&") + call.Convert().Text(list.Get(std::to_string(i), call.Version));
    return cValue::String(text);
}

}  // namespace

void AddLoadVars(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("LoadVars", [](sNativeCall&) { return cValue(); }, prototype);
    const cObject* globals = &builtins.Globals;
    cArrayMaker arrays(builtins.ArrayPrototype);
    tMembers members = LoadingMembers(builtins);
    members.push_back(
        Member::Value("contentType", Member::HiddenPermanent, cValue::String("application/x-www-form-urlencoded")));
    members.push_back(Member::ScriptMethod("toString", Member::HiddenPermanent, [globals, arrays](sNativeCall& call) {
        return ToText(call, *globals, arrays);
    }));
    members.push_back(Member::Method("decode", Member::HiddenPermanent, [](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object) && !call.Arguments.empty())
            Decode(*call.This.AsObject(), call.Text(0), call.Version);
        return cValue();
    }).Numbered(301, 3));
    // What arrives for a load: the variables, or undefined when it failed.
    members.push_back(Member::ScriptMethod("onData", Member::HiddenPermanent, [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject& self = *call.This.AsObject();
        bool arrived = !call.Argument(0).Is(eValueKind::Undefined);
        if (arrived) {
            Decode(self, call.Text(0), call.Version);
            self.Set("loaded", cValue::Boolean(true), call.Version);
        }
        cValue ignored;
        call.Invoke(self.Get("onLoad", call.Version), call.This, {cValue::Boolean(arrived)}, ignored);
        return cValue();
    }));
    builtins.Declare(*prototype, members);
    builtins.Restrict(*prototype, Member::HiddenPermanent | Member::From6);
}
