#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "support/file.h"
#include "tools/saverpak/command.h"

void ExpectArgumentCount(const Arguments& arguments, size_t least, size_t most)
{
    if (arguments.size() < least || arguments.size() > most)
        throw cUsageError("wrong number of arguments");
}

uint32_t ParseType(const std::string& text)
{
    if (text.empty() || text.size() > 4)
        throw cUsageError("a type has one to four characters: '" + text + "'");
    uint32_t type = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x21 || c > 0x7E)
            throw cUsageError("a type is made of printable ASCII characters: '" + text + "'");
        type |= uint32_t{c} << (8 * i);
    }
    return type;
}

std::string TypeName(uint32_t type)
{
    std::string name;
    for (int i = 0; i < 4; ++i) {
        auto c = static_cast<unsigned char>(type >> (8 * i));
        if (c == 0 && (type >> (8 * i)) == 0)
            break;
        if (c >= 0x21 && c <= 0x7E) {
            name += static_cast<char>(c);
        } else {
            static const char digits[] = "0123456789ABCDEF";
            name += "\\x";
            name += digits[c >> 4];
            name += digits[c & 15];
        }
    }
    return name;
}

int32_t ParseId(const std::string& text, bool allowNew)
{
    if (allowNew && text == "new")
        return NoId;
    char* end = nullptr;
    errno = 0;
    long long value = strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX)
        throw cUsageError("not an id: '" + text + "'");
    return static_cast<int32_t>(value);
}

std::vector<uint8_t> ParseScrambleSpec(const std::string& text)
{
    std::vector<uint8_t> spec;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        unsigned long value = strtoul(part.c_str(), &end, 10);
        if (part.empty() || *end != '\0' || value > 255)
            throw cUsageError("a scramble spec is eight byte values B0,...,B7: '" + text + "'");
        spec.push_back(static_cast<uint8_t>(value));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (spec.size() != ScrambleSpecSize)
        throw cUsageError("a scramble spec is eight byte values B0,...,B7: '" + text + "'");
    return spec;
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string ReadFileBytes(const std::string& path)
{
    cFile file;
    file.Open(path, GENERIC_READ, FILE_SHARE_READ);
    std::string bytes;
    try {
        bytes.resize(file.Size());
        file.Read(&bytes[0], static_cast<uint32_t>(bytes.size()));
    } catch (...) {
        file.Close();
        throw;
    }
    file.Close();
    return bytes;
}

void WriteFileBytes(const std::string& path, const void* data, uint32_t size)
{
    cFile file;
    file.Create(path, FILE_ATTRIBUTE_NORMAL, FILE_SHARE_READ);
    try {
        file.Write(data, size);
    } catch (...) {
        file.Close();
        throw;
    }
    file.Close();
}
