#pragma once
// A text seen as a row of characters. Movies from version 6 on keep their
// text in UTF-8 and count it as the reference does, in UTF-16 units: a
// character is a lead byte with the continuation bytes after it, and one
// beyond U+FFFF counts twice, as its pair of surrogates. Before, the code
// page is not known and every byte is a character. Indexes count units;
// offsets count bytes. A slice that cuts a pair of surrogates keeps each
// half it cuts off as U+FFFD, as the reference's text shows a lone one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whether the text functions of a movie of this version count UTF-8 characters.
inline bool CountsUtf8(int version)
{
    return version >= 6;
}

class cCharacters {
public:
    cCharacters(std::string text, bool utf8);

    const std::string& Text() const { return Whole; }
    size_t Count() const { return Utf8 ? Starts.size() - 1 : Whole.size(); }
    // The byte offset of a character (of both halves of a pair); Count()
    // gives the text's end.
    size_t OffsetOf(size_t index) const { return Utf8 ? Starts[index] : index; }
    // The index of the character holding the byte at offset (Count() at the end).
    size_t IndexAt(size_t offset) const;
    // Characters [begin, end); end is clamped to Count(), begin to end.
    std::string Slice(size_t begin, size_t end) const;
    // The character's code: its Unicode code point or the surrogate, or the byte.
    uint32_t CodeAt(size_t index) const;

    // A whole number as an index from 0 to Count(): below 0 (and NaN) make
    // 0, beyond the end makes Count().
    size_t Clamp(double position) const;

private:
    // Whether index is the second half of a pair of surrogates.
    bool IsLowHalf(size_t index) const
    {
        return Utf8 && index > 0 && index < Count() && Starts[index] == Starts[index - 1];
    }

    std::string Whole;
    bool Utf8;
    // UTF-8 only: the offset of every unit (twice for a character of a
    // pair), then the text's end.
    std::vector<size_t> Starts;
};

// The length of a text as its length property reads: characters from
// version 6 on, bytes before.
double TextLength(const std::string& text, int version);

// A character code as text: UTF-8 (up to U+10FFFF; a surrogate alone is
// U+FFFD), or its low byte.
std::string CharacterText(uint32_t code, bool utf8);

// A movie's text in UTF-8: as it is from version 6 on; before, each byte
// read as the Latin-1 character of its code, as the reference's trace log
// writes the text of those movies.
std::string TextAsUtf8(const std::string& text, int version);

// Whether text a sorts before text b: by character code, where from
// version 6 on a pair of surrogates counts as the one code point it makes;
// by byte before.
bool TextBefore(const std::string& a, const std::string& b, int version);
