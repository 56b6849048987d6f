#include "tools/saverpak/key_names.h"

#include <cctype>

#include "tools/saverpak/command.h"

namespace {

struct sKeyName {
    const char* Name;
    uint32_t Code;
};

const sKeyName NamedKeys[] = {
    {"backspace", 0x08}, {"tab", 0x09},     {"enter", 0x0D},    {"pause", 0x13},  {"escape", 0x1B},
    {"space", 0x20},     {"pageup", 0x21},  {"pagedown", 0x22}, {"end", 0x23},    {"home", 0x24},
    {"left", 0x25},      {"up", 0x26},      {"right", 0x27},    {"down", 0x28},   {"insert", 0x2D},
    {"delete", 0x2E},
};

}  // namespace

bool KeyCodeFromName(const std::string& name, uint32_t& code)
{
    std::string lower = LowerCase(name);
    for (const sKeyName& key : NamedKeys) {
        if (lower == key.Name) {
            code = key.Code;
            return true;
        }
    }
    if (lower.size() == 1 && isalnum(static_cast<unsigned char>(lower[0]))) {
        code = static_cast<uint32_t>(toupper(static_cast<unsigned char>(lower[0])));
        return true;
    }
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' && isdigit(static_cast<unsigned char>(lower[1]))) {
        int number = std::stoi(lower.substr(1));
        if (lower.find_first_not_of("0123456789", 1) == std::string::npos && number >= 1 && number <= 24) {
            code = 0x70 + static_cast<uint32_t>(number - 1);
            return true;
        }
    }
    return false;
}

std::string KeyName(uint32_t code)
{
    for (const sKeyName& key : NamedKeys) {
        if (key.Code == code)
            return key.Name;
    }
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::string(1, static_cast<char>(code));
    if (code >= 0x70 && code <= 0x87)
        return "F" + std::to_string(code - 0x70 + 1);
    return std::string();
}
