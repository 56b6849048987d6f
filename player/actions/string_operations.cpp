// The text operations declared in operations.h.
#include "player/actions/characters.h"
#include "player/actions/conversions.h"
#include "player/actions/operations.h"
#include "player/actions/truth.h"

namespace {

// The plain actions count bytes; the multibyte ones count as the movie's text functions do.
cCharacters Characters(const cValue& text, int version, bool multibyte)
{
    return cCharacters(ToString(text, version), multibyte && CountsUtf8(version));
}

cValue Length(const cValue& text, int version, bool multibyte)
{
    return cValue::Number(static_cast<double>(Characters(text, version, multibyte).Count()));
}

cValue Extract(const cValue& text, const cValue& index, const cValue& count, int version, bool multibyte)
{
    cCharacters whole = Characters(text, version, multibyte);
    size_t begin = whole.Clamp(ToInteger(index, version) - 1);
    double length = ToInteger(count, version);
    size_t end = length < 0 ? whole.Count() : whole.Clamp(static_cast<double>(begin) + length);
    return cValue::String(whole.Slice(begin, end));
}

}  // namespace

namespace ActionOp {

cValue StringAdd(const cValue& left, const cValue& right, int version)
{
    std::string text = ToString(left, version);
    AppendBounded(text, ToString(right, version));
    return cValue::String(std::move(text));
}

cValue StringEquals(const cValue& left, const cValue& right, int version)
{
    return Truth(ToString(left, version) == ToString(right, version), version);
}

cValue StringLess(const cValue& left, const cValue& right, int version)
{
    return Truth(ToString(left, version) < ToString(right, version), version);
}

cValue StringGreater(const cValue& left, const cValue& right, int version)
{
    return StringLess(right, left, version);
}

cValue StringLength(const cValue& text, int version)
{
    return Length(text, version, false);
}

cValue MBStringLength(const cValue& text, int version)
{
    return Length(text, version, true);
}

cValue StringExtract(const cValue& text, const cValue& index, const cValue& count, int version)
{
    return Extract(text, index, count, version, false);
}

cValue MBStringExtract(const cValue& text, const cValue& index, const cValue& count, int version)
{
    return Extract(text, index, count, version, true);
}

}  // namespace ActionOp
