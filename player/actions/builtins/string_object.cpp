// String: the conversion, String objects, String.fromCharCode and the
// methods of texts. Indexes count characters: UTF-8 characters from
// version 6 on, bytes before (see characters.h).
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/characters.h"
#include "player/actions/conversions.h"

namespace {

cCharacters ThisCharacters(const sNativeCall& call)
{
    return cCharacters(ThisPrimitive(call, eValueKind::String).AsString(), CountsUtf8(call.Version));
}

// A position or count argument as the reference takes them: a 32-bit
// integer, NaN and the infinities as 0, larger numbers wrapped.
double IntegerArgument(const sNativeCall& call, size_t index)
{
    return call.Convert().Int32(call.Argument(index));
}

// An index that counts back from the end when negative, as slice and
// substr take them.
size_t FromEnd(const cCharacters& text, double position)
{
    return text.Clamp(position < 0 ? static_cast<double>(text.Count()) + position : position);
}

// The end an argument gives, the text's end when it is undefined.
size_t EndArgument(const sNativeCall& call, size_t index, const cCharacters& text, bool fromEnd)
{
    if (call.Argument(index).Is(eValueKind::Undefined))
        return text.Count();
    double position = IntegerArgument(call, index);
    return fromEnd ? FromEnd(text, position) : text.Clamp(position);
}

// Case changes of ASCII letters and, in UTF-8 texts, of Latin-1 letters.
uint32_t UpperCase(uint32_t code, bool utf8)
{
    if (code >= 'a' && code <= 'z')
        return code - 32;
    if (utf8 && code >= 0xE0 && code <= 0xFE && code != 0xF7)
        return code - 32;
    return utf8 && code == 0xFF ? 0x178 : code;
}

uint32_t LowerCase(uint32_t code, bool utf8)
{
    if (code >= 'A' && code <= 'Z')
        return code + 32;
    if (utf8 && code >= 0xC0 && code <= 0xDE && code != 0xD7)
        return code + 32;
    return utf8 && code == 0x178 ? 0xFF : code;
}

cValue ChangeCase(const sNativeCall& call, uint32_t (*change)(uint32_t, bool))
{
    cCharacters text = ThisCharacters(call);
    bool utf8 = CountsUtf8(call.Version);
    std::string changed;
    for (size_t i = 0; i < text.Count(); ++i) {
        uint32_t code = text.CodeAt(i);
        uint32_t other = change(code, utf8);
        changed += other == code ? text.Slice(i, i + 1) : CharacterText(other, utf8);
    }
    return cValue::String(changed);
}

// Up to limit pieces of text between the delimiters; every character when
// the delimiter is empty, the whole text when there is none.
std::vector<cValue> Split(const cCharacters& text, const cValue& delimiter, size_t limit, int version)
{
    std::vector<cValue> pieces;
    if (limit == 0)
        return pieces;
    if (delimiter.Is(eValueKind::Undefined)) {
        pieces.push_back(cValue::String(text.Text()));
        return pieces;
    }
    std::string separator = ToString(delimiter, version);
    if (separator.empty()) {
        for (size_t i = 0; i < text.Count() && pieces.size() < limit; ++i)
            pieces.push_back(cValue::String(text.Slice(i, i + 1)));
        return pieces;
    }
    const std::string& whole = text.Text();
    size_t start = 0;
    while (pieces.size() < limit) {
        size_t found = whole.find(separator, start);
        pieces.push_back(cValue::String(whole.substr(start, found == std::string::npos ? found : found - start)));
        if (found == std::string::npos)
            break;
        start = found + separator.size();
    }
    return pieces;
}

tMembers SearchMethods()
{
    return {
        Member::Method("charAt", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            double index = IntegerArgument(call, 0);
            bool inside = index >= 0 && index < static_cast<double>(text.Count());
            return cValue::String(inside ? text.Slice(static_cast<size_t>(index), static_cast<size_t>(index) + 1) : "");
        }),
        Member::Method("charCodeAt", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            double index = IntegerArgument(call, 0);
            if (!(index >= 0 && index < static_cast<double>(text.Count())))
                return cValue::Number(std::numeric_limits<double>::quiet_NaN());
            return cValue::Number(text.CodeAt(static_cast<size_t>(index)));
        }),
        Member::Method("indexOf", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            size_t from = text.OffsetOf(text.Clamp(IntegerArgument(call, 1)));
            size_t found = text.Text().find(call.Text(0), from);
            return cValue::Number(found == std::string::npos ? -1 : static_cast<double>(text.IndexAt(found)));
        }),
        Member::Method("lastIndexOf", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            size_t from = text.OffsetOf(EndArgument(call, 1, text, false));
            size_t found = text.Text().rfind(call.Text(0), from);
            return cValue::Number(found == std::string::npos ? -1 : static_cast<double>(text.IndexAt(found)));
        }),
    };
}

tMembers PieceMethods(const cArrayMaker& arrays)
{
    return {
        Member::Method("substr", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            size_t begin = FromEnd(text, IntegerArgument(call, 0));
            double length = call.Argument(1).Is(eValueKind::Undefined) ? static_cast<double>(text.Count())
                                                                        : IntegerArgument(call, 1);
            return cValue::String(text.Slice(begin, text.Clamp(static_cast<double>(begin) + length)));
        }),
        Member::Method("substring", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            size_t begin = text.Clamp(IntegerArgument(call, 0));
            size_t end = EndArgument(call, 1, text, false);
            return cValue::String(begin <= end ? text.Slice(begin, end) : text.Slice(end, begin));
        }),
        Member::Method("slice", Member::HiddenPermanent, [](sNativeCall& call) {
            cCharacters text = ThisCharacters(call);
            size_t begin = FromEnd(text, IntegerArgument(call, 0));
            return cValue::String(text.Slice(begin, EndArgument(call, 1, text, true)));
        }),
        Member::Method("split", Member::HiddenPermanent, [arrays](sNativeCall& call) {
            size_t count = call.Argument(1).Is(eValueKind::Undefined)
                               ? MaxMadeElements
                               : ClampToInteger<size_t>(IntegerArgument(call, 1), 0, MaxMadeElements);
            return cValue::Object(arrays.Make(Split(ThisCharacters(call), call.Argument(0), count, call.Version)));
        }),
        Member::Method("concat", Member::HiddenPermanent, [](sNativeCall& call) {
            std::string text = ThisPrimitive(call, eValueKind::String).AsString();
            for (const cValue& argument : call.Arguments)
                AppendBounded(text, call.Convert().Text(argument));
            return cValue::String(text);
        }),
    };
}

}  // namespace

void AddStringObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    cObject& constructor = builtins.Constructor("String", [prototype](sNativeCall& call) {
        cValue text = cValue::String(call.Arguments.empty() ? "" : call.Text(0));
        if (KeepIfConstructing(call, prototype, text)) {
            call.This.AsObject()->Define("length", cValue::Number(TextLength(text.AsString(), call.Version)),
                                         Member::HiddenPermanent, call.Version);
        }
        return text;
    }, prototype);
    builtins.Declare(constructor, {
        Member::Method("fromCharCode", Member::HiddenPermanent, [](sNativeCall& call) {
            bool utf8 = CountsUtf8(call.Version);
            std::string text;
            for (const cValue& code : call.Arguments)
                text += CharacterText(call.Convert().Uint32(code) & 0xFFFF, utf8);
            return cValue::String(text);
        }),
    });
    auto primitive = [](sNativeCall& call) { return ThisPrimitive(call, eValueKind::String); };
    builtins.Declare(*prototype, {
        Member::Method("toUpperCase", Member::HiddenPermanent,
                       [](sNativeCall& call) { return ChangeCase(call, UpperCase); }),
        Member::Method("toLowerCase", Member::HiddenPermanent,
                       [](sNativeCall& call) { return ChangeCase(call, LowerCase); }),
        Member::Method("toString", Member::HiddenPermanent, primitive),
        Member::Method("valueOf", Member::HiddenPermanent, primitive),
    });
    builtins.Declare(*prototype, SearchMethods());
    builtins.Declare(*prototype, PieceMethods(cArrayMaker(builtins.ArrayPrototype)));
}
