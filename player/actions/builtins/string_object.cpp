// String: the conversion, String objects, String.fromCharCode and the
// methods of texts. Indexes count characters: UTF-16 units of UTF-8 text
// from version 6 on, bytes before (see characters.h).
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "player/actions/builtins/letter_case.h"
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

// The methods that read characters of a text answer undefined when called
// without arguments.
bool WithoutArguments(const sNativeCall& call)
{
    return call.Arguments.empty();
}

cValue CharAt(sNativeCall& call)
{
    if (WithoutArguments(call))
        return cValue();
    cCharacters text = ThisCharacters(call);
    double index = IntegerArgument(call, 0);
    bool inside = index >= 0 && index < static_cast<double>(text.Count());
    return cValue::String(inside ? text.Slice(static_cast<size_t>(index), static_cast<size_t>(index) + 1) : "");
}

// The code of a character (of the first without arguments); NaN before
// the text, and after it NaN from version 6 on, 0 before.
cValue CharCodeAt(sNativeCall& call)
{
    cCharacters text = ThisCharacters(call);
    double index = IntegerArgument(call, 0);
    if (index >= 0 && index < static_cast<double>(text.Count()))
        return cValue::Number(text.CodeAt(static_cast<size_t>(index)));
    bool after = index >= 0 && !CountsUtf8(call.Version);
    return cValue::Number(after ? 0 : std::numeric_limits<double>::quiet_NaN());
}

cValue IndexOf(sNativeCall& call)
{
    if (WithoutArguments(call))
        return cValue();
    cCharacters text = ThisCharacters(call);
    std::string wanted = call.Text(0);
    size_t from = text.Clamp(IntegerArgument(call, 1));
    size_t found = from < text.Count() ? text.Text().find(wanted, text.OffsetOf(from)) : std::string::npos;
    return cValue::Number(found == std::string::npos ? -1 : static_cast<double>(text.IndexAt(found)));
}

cValue LastIndexOf(sNativeCall& call)
{
    if (WithoutArguments(call))
        return cValue();
    cCharacters text = ThisCharacters(call);
    std::string wanted = call.Text(0);
    size_t from = text.Count();
    if (!call.Argument(1).Is(eValueKind::Undefined)) {
        double position = IntegerArgument(call, 1);
        if (position < 0)
            return cValue::Number(-1);
        from = text.Clamp(position);
    }
    size_t found = text.Text().rfind(wanted, text.OffsetOf(from));
    return cValue::Number(found == std::string::npos ? -1 : static_cast<double>(text.IndexAt(found)));
}

// count characters from the index-th; a negative index counts from the end,
// and a negative count, as the reference takes it, counts back from the
// end unless it reaches back to the start or past it.
cValue Substr(sNativeCall& call)
{
    if (WithoutArguments(call))
        return cValue();
    cCharacters text = ThisCharacters(call);
    const double length = static_cast<double>(text.Count());
    double from = IntegerArgument(call, 0);
    double count = length;
    if (!call.Argument(1).Is(eValueKind::Undefined)) {
        count = IntegerArgument(call, 1);
        if (count < 0)
            count = -count <= from || (from < 0 && count + length >= -from) ? 0 : std::max(count + length, 0.0);
    }
    size_t begin = FromEnd(text, from);
    return cValue::String(text.Slice(begin, text.Clamp(static_cast<double>(begin) + count)));
}

// The characters between two indexes, in either order; nothing when the
// first is at or past the end.
cValue Substring(sNativeCall& call)
{
    if (WithoutArguments(call))
        return cValue();
    cCharacters text = ThisCharacters(call);
    double from = std::max(IntegerArgument(call, 0), 0.0);
    if (from >= static_cast<double>(text.Count()))
        return cValue::String("");
    size_t begin = static_cast<size_t>(from);
    size_t end = call.Argument(1).Is(eValueKind::Undefined) ? text.Count() : text.Clamp(IntegerArgument(call, 1));
    return cValue::String(begin <= end ? text.Slice(begin, end) : text.Slice(end, begin));
}

// From one index to another, both counting from the end when negative; an
// undefined end is the text's end.
cValue Slice(sNativeCall& call)
{
    if (WithoutArguments(call))
        return cValue();
    cCharacters text = ThisCharacters(call);
    size_t begin = FromEnd(text, IntegerArgument(call, 0));
    size_t end = call.Argument(1).Is(eValueKind::Undefined) ? text.Count() : FromEnd(text, IntegerArgument(call, 1));
    return cValue::String(text.Slice(begin, std::max(begin, end)));
}

// The characters of codes (taken modulo 2^16): from version 6 on UTF-8,
// where a pair of surrogates makes the character beyond U+FFFF it stands
// for; before, the byte of a code below 256, and the high byte then the
// low byte of others. A zero character or byte ends the text.
cValue FromCharCode(sNativeCall& call)
{
    bool utf8 = CountsUtf8(call.Version);
    std::vector<uint32_t> codes;
    for (const cValue& argument : call.Arguments)
        codes.push_back(call.Convert().Uint32(argument) & 0xFFFF);
    std::string text;
    for (size_t i = 0; i < codes.size(); ++i) {
        uint32_t code = codes[i];
        if (!utf8 && code > 0xFF) {
            text += static_cast<char>(code >> 8);
            code &= 0xFF;
        }
        if (code == 0)
            break;
        bool paired = utf8 && code >= 0xD800 && code < 0xDC00 && i + 1 < codes.size() && codes[i + 1] >= 0xDC00 &&
                      codes[i + 1] < 0xE000;
        if (paired)
            code = 0x10000 + ((code - 0xD800) << 10) + (codes[++i] - 0xDC00);
        text += CharacterText(code, utf8);
    }
    return cValue::String(text);
}

// Case changes: from version 6 on by the reference's table of letters;
// before, of ASCII and Latin-1 letters (the bytes of those texts are
// Latin-1 characters), where the capital of \u00FF is not.
uint32_t UpperCase(uint32_t code, bool utf8)
{
    if (utf8)
        return UpperCaseLetter(code);
    if (code >= 'a' && code <= 'z')
        return code - 32;
    return code >= 0xE0 && code <= 0xFE && code != 0xF7 ? code - 32 : code;
}

uint32_t LowerCase(uint32_t code, bool utf8)
{
    if (utf8)
        return LowerCaseLetter(code);
    if (code >= 'A' && code <= 'Z')
        return code + 32;
    return code >= 0xC0 && code <= 0xDE && code != 0xD7 ? code + 32 : code;
}

cValue ChangeCase(const sNativeCall& call, uint32_t (*change)(uint32_t, bool))
{
    cCharacters text = ThisCharacters(call);
    bool utf8 = CountsUtf8(call.Version);
    std::string changed;
    for (size_t i = 0; i < text.Count(); ++i) {
        uint32_t code = text.CodeAt(i);
        uint32_t other = change(code, utf8);
        // A pair of surrogates is one character, which keeps its case.
        size_t end = i + 1 < text.Count() && text.OffsetOf(i + 1) == text.OffsetOf(i) ? i + 2 : i + 1;
        changed += other == code ? text.Slice(i, end) : CharacterText(other, utf8);
        i = end - 1;
    }
    return cValue::String(changed);
}

// Up to limit pieces of text between the separators; every character when
// the separator is empty.
std::vector<cValue> Pieces(const cCharacters& text, const std::string& separator, size_t limit)
{
    std::vector<cValue> pieces;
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

// What split gives, by the rules of each version. From version 6 on an
// undefined delimiter, or an empty text split by a delimiter that is not
// empty, leaves the text whole; then a limit of 0 or less gives nothing.
// Before, an undefined delimiter is ",", an empty one leaves the text
// whole; a limit of 0 or less gives nothing, and an empty text or a
// delimiter of more than one character (a byte) leaves the text whole.
std::vector<cValue> Split(const sNativeCall& call)
{
    cCharacters text = ThisCharacters(call);
    const std::vector<cValue> whole = {cValue::String(text.Text())};
    const bool early = call.Version < 6;
    const bool undefined = call.Argument(0).Is(eValueKind::Undefined);
    if (undefined && !early)
        return whole;
    std::string separator = undefined ? "," : call.Text(0);
    if (early ? separator.empty() : text.Count() == 0 && !separator.empty())
        return whole;
    const bool limited = !call.Argument(1).Is(eValueKind::Undefined);
    if (early && limited)
        call.Text(0);  // the reference reads the delimiter once more, calling its toString again
    size_t limit = limited ? ClampToInteger<size_t>(IntegerArgument(call, 1), 0, MaxMadeElements) : MaxMadeElements;
    if (limit == 0)
        return {};
    if (early && (text.Count() == 0 || separator.size() > 1))
        return whole;
    return Pieces(text, separator, limit);
}

tMembers SearchMethods()
{
    return {
        Member::Method("charAt", Member::HiddenPermanent, CharAt),
        Member::Method("charCodeAt", Member::HiddenPermanent, CharCodeAt),
        Member::Method("indexOf", Member::HiddenPermanent, IndexOf),
        Member::Method("lastIndexOf", Member::HiddenPermanent, LastIndexOf),
    };
}

tMembers PieceMethods(const cArrayMaker& arrays)
{
    return {
        Member::Method("substr", Member::HiddenPermanent, Substr),
        Member::Method("substring", Member::HiddenPermanent, Substring),
        Member::Method("slice", Member::HiddenPermanent, Slice),
        Member::Method("split", Member::HiddenPermanent,
                       [arrays](sNativeCall& call) { return cValue::Object(arrays.Make(Split(call))); }),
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
        Member::Method("fromCharCode", Member::HiddenPermanent, FromCharCode),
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
