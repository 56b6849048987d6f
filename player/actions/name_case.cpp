#include "player/actions/name_case.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Where stray bytes go among the characters: a range no letter comes from.
constexpr char32_t Stray = 0x110000;

// The lower-case letter of c, or c.
char32_t Lower(char32_t c)
{
    auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    auto even = [c] { return c % 2 == 0; };
    if (in('A', 'Z') || (in(0xC0, 0xDE) && c != 0xD7) || (in(0x391, 0x3AB) && c != 0x3A2) || in(0x410, 0x42F) ||
        in(0xFF21, 0xFF3A))
        return c + 32;
    if ((in(0x100, 0x137) || in(0x14A, 0x177) || in(0x460, 0x481) || in(0x48A, 0x4BF) || in(0x4D0, 0x4F9) ||
         in(0x1E00, 0x1E95) || in(0x1EA0, 0x1EF9)) &&
        even())
        return c + 1;
    if ((in(0x139, 0x148) || in(0x179, 0x17E) || in(0x4C1, 0x4CE)) && !even())
        return c + 1;
    if (in(0x400, 0x40F))
        return c + 80;
    if (in(0x531, 0x556))
        return c + 48;
    switch (c) {
    case 0x178: return 0xFF;
    case 0x1C4: case 0x1C5: return 0x1C6;
    case 0x1C7: case 0x1C8: return 0x1C9;
    case 0x1CA: case 0x1CB: return 0x1CC;
    case 0x1F1: case 0x1F2: return 0x1F3;
    case 0x386: return 0x3AC;
    case 0x388: case 0x389: case 0x38A: return c + 37;
    case 0x38C: return 0x3CC;
    case 0x38E: case 0x38F: return c + 63;
    default: return c;
    }
}

// The character at text[at] (moving at past it). A byte that starts no
// well-formed character stands for itself, kept apart from the letters.
char32_t Next(const std::string& text, size_t& at)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char first = byte(at);
    int extra = first >= 0xF8 ? 0 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    if (first < 0x80) {
        ++at;
        return first;
    }
    if (extra == 0 || at + static_cast<size_t>(extra) >= text.size()) {
        ++at;
        return Stray + first;
    }
    char32_t c = first & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            ++at;
            return Stray + first;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace

bool SameLettersIgnoringCase(const std::string& a, const std::string& b)
{
    // Letters of one case pair take as many bytes in either case: names of
    // other lengths differ, and where the first bytes that differ are both
    // ASCII, so do the names.
    if (a.size() != b.size())
        return false;
    auto asciiLower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    auto differ = std::mismatch(a.begin(), a.end(), b.begin(),
                                [&](char x, char y) { return asciiLower(x) == asciiLower(y); });
    if (differ.first == a.end())
        return true;
    if (static_cast<unsigned char>(*differ.first) < 0x80 && static_cast<unsigned char>(*differ.second) < 0x80)
        return false;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Lower(Next(a, i)) != Lower(Next(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    size_t length = strlen(prefix);
    if (text.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (tolower(static_cast<unsigned char>(text[i])) != tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}
