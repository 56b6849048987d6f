// The text operations declared in operations.h.
#include <algorithm>

#include "player/actions/conversions.h"
#include "player/actions/operations.h"
#include "player/actions/truth.h"

namespace {

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The multibyte actions read UTF-8 from version 6 on.
bool CountsUtf8(bool multibyte, int version)
{
    return multibyte && version >= 6;
}

size_t CharacterCount(const std::string& text, bool utf8)
{
    if (!utf8)
        return text.size();
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The byte offset `characters` characters (a whole number, not negative)
// after offset, or the text's end.
size_t Advance(const std::string& text, size_t offset, double characters, bool utf8)
{
    if (!utf8)
        return characters >= static_cast<double>(text.size() - offset) ? text.size()
                                                                         : offset + static_cast<size_t>(characters);
    for (; characters > 0 && offset < text.size(); --characters) {
        ++offset;
        while (offset < text.size() && IsContinuationByte(text[offset]))
            ++offset;
    }
    return offset;
}

cValue Length(const cValue& text, int version, bool multibyte)
{
    return cValue::Number(static_cast<double>(CharacterCount(ToString(text, version), CountsUtf8(multibyte, version))));
}

cValue Extract(const cValue& text, const cValue& index, const cValue& count, int version, bool multibyte)
{
    std::string whole = ToString(text, version);
    bool utf8 = CountsUtf8(multibyte, version);
    double length = ToInteger(count, version);
    size_t begin = Advance(whole, 0, std::max(ToInteger(index, version) - 1, 0.0), utf8);
    size_t end = length < 0 ? whole.size() : Advance(whole, begin, length, utf8);
    return cValue::String(whole.substr(begin, end - begin));
}

}  // namespace

namespace ActionOp {

cValue StringAdd(const cValue& left, const cValue& right, int version)
{
    return cValue::String(ToString(left, version) + ToString(right, version));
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
