// The text operations declared in operations.h.
#include "player/actions/characters.h"
#include "player/actions/operations.h"
#include "player/actions/truth.h"

namespace {

// Characters as the movie's text functions count them.
cCharacters Characters(const cValue& text, const cConverter& convert)
{
    return cCharacters(convert.Text(text), CountsUtf8(convert.Version));
}

}  // namespace

namespace ActionOp {

cValue StringAdd(const cValue& left, const cValue& right, const cConverter& convert)
{
    std::string text = convert.Text(left);
    AppendBounded(text, convert.Text(right));
    return cValue::String(std::move(text));
}

cValue StringEquals(const cValue& left, const cValue& right, const cConverter& convert)
{
    std::string a = convert.Text(left);
    return Truth(a == convert.Text(right), convert.Version);
}

cValue StringLess(const cValue& left, const cValue& right, const cConverter& convert)
{
    std::string a = convert.Text(left);
    return Truth(a < convert.Text(right), convert.Version);
}

cValue StringGreater(const cValue& left, const cValue& right, const cConverter& convert)
{
    return StringLess(right, left, convert);
}

cValue StringLength(const cValue& text, const cConverter& convert)
{
    return cValue::Number(static_cast<double>(Characters(text, convert).Count()));
}

cValue StringExtract(const cValue& text, const cValue& index, const cValue& count, const cConverter& convert)
{
    cCharacters whole = Characters(text, convert);
    size_t begin = whole.Clamp(convert.Integer(index) - 1);
    double length = convert.Integer(count);
    size_t end = length < 0 ? whole.Count() : whole.Clamp(static_cast<double>(begin) + length);
    return cValue::String(whole.Slice(begin, end));
}

cValue CharToAscii(const cValue& text, const cConverter& convert)
{
    cCharacters characters = Characters(text, convert);
    return cValue::Number(characters.Count() == 0 ? 0 : characters.CodeAt(0));
}

cValue AsciiToChar(const cValue& code, const cConverter& convert)
{
    bool utf8 = CountsUtf8(convert.Version);
    uint32_t number = convert.Uint32(code) & (utf8 ? 0xFFFF : 0xFF);
    return cValue::String(number == 0 ? "" : CharacterText(number, utf8));
}

}  // namespace ActionOp
