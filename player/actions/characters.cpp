#include "player/actions/characters.h"

#include <algorithm>

namespace {

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

bool IsSurrogate(uint32_t code, uint32_t first)
{
    return code >= first && code < first + 0x400;
}

// The code point at index, which takes one character or a pair of surrogates.
uint32_t CodePointAt(const cCharacters& text, size_t& index)
{
    uint32_t code = text.CodeAt(index++);
    if (IsSurrogate(code, 0xD800) && index < text.Count() && IsSurrogate(text.CodeAt(index), 0xDC00))
        code = 0x10000 + ((code - 0xD800) << 10) + (text.CodeAt(index++) - 0xDC00);
    return code;
}

}  // namespace

cCharacters::cCharacters(std::string text, bool utf8) : Whole(std::move(text)), Utf8(utf8)
{
    if (!Utf8)
        return;
    // Continuation bytes with no lead byte before them count with the first
    // character. A lead byte of four bytes starts a character beyond U+FFFF.
    for (size_t offset = 0; offset < Whole.size(); ++offset) {
        auto byte = static_cast<unsigned char>(Whole[offset]);
        if (offset == 0 || !IsContinuationByte(byte)) {
            Starts.push_back(offset);
            if (byte >= 0xF0 && byte < 0xF8)
                Starts.push_back(offset);
        }
    }
    Starts.push_back(Whole.size());
}

size_t cCharacters::IndexAt(size_t offset) const
{
    if (!Utf8)
        return std::min(offset, Whole.size());
    if (offset >= Whole.size())
        return Count();
    // The first unit at or before offset: the first half of a pair.
    auto first = std::upper_bound(Starts.begin(), Starts.end(), offset) - 1;
    return static_cast<size_t>(std::lower_bound(Starts.begin(), first, *first) - Starts.begin());
}

std::string cCharacters::Slice(size_t begin, size_t end) const
{
    static const std::string LoneHalf = "\xEF\xBF\xBD";
    end = std::min(end, Count());
    begin = std::min(begin, end);
    std::string slice;
    if (begin < end && IsLowHalf(begin)) {
        slice = LoneHalf;
        ++begin;
    }
    slice += Whole.substr(OffsetOf(begin), OffsetOf(end) - OffsetOf(begin));
    if (begin < end && IsLowHalf(end))
        slice += LoneHalf;
    return slice;
}

uint32_t cCharacters::CodeAt(size_t index) const
{
    size_t offset = OffsetOf(index);
    uint32_t lead = static_cast<unsigned char>(Whole[offset]);
    if (!Utf8 || lead < 0x80)
        return lead;
    size_t next = index + 1;
    while (next < Count() && Starts[next] == offset)
        ++next;
    size_t end = OffsetOf(next);
    // The lead byte's own bits, then six from each continuation byte.
    int extra = static_cast<int>(end - offset) - 1;
    uint32_t code = extra > 0 && extra < 4 ? lead & (0x3Fu >> extra) : lead;
    for (size_t i = offset + 1; i < end; ++i)
        code = (code << 6) | (static_cast<unsigned char>(Whole[i]) & 0x3Fu);
    if (code < 0x10000)
        return code;
    return IsLowHalf(index) ? 0xDC00 + ((code - 0x10000) & 0x3FF) : 0xD800 + ((code - 0x10000) >> 10);
}

size_t cCharacters::Clamp(double position) const
{
    if (!(position > 0))
        return 0;
    return position >= static_cast<double>(Count()) ? Count() : static_cast<size_t>(position);
}

double TextLength(const std::string& text, int version)
{
    return static_cast<double>(cCharacters(text, CountsUtf8(version)).Count());
}

std::string CharacterText(uint32_t code, bool utf8)
{
    if (!utf8)
        return std::string(1, static_cast<char>(code & 0xFF));
    std::string text;
    auto byte = [&](uint32_t value) { text += static_cast<char>(value); };
    if (IsSurrogate(code, 0xD800) || IsSurrogate(code, 0xDC00))
        code = 0xFFFD;
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        code = std::min<uint32_t>(code, 0x10FFFF);
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
    return text;
}

std::string TextAsUtf8(const std::string& text, int version)
{
    if (CountsUtf8(version))
        return text;
    std::string utf8;
    for (unsigned char c : text)
        utf8 += CharacterText(c, true);
    return utf8;
}

bool TextBefore(const std::string& a, const std::string& b, int version)
{
    if (!CountsUtf8(version))
        return a < b;
    cCharacters left(a, true), right(b, true);
    size_t i = 0, j = 0;
    while (i < left.Count() && j < right.Count()) {
        uint32_t x = CodePointAt(left, i), y = CodePointAt(right, j);
        if (x != y)
            return x < y;
    }
    return i == left.Count() && j < right.Count();
}
