#pragma once
// Action blocks assembled in code for the interpreter's tests.
#include <cstdint>
#include <cstring>
#include <string>

inline std::string Op(uint8_t code)
{
    return std::string(1, static_cast<char>(code));
}

inline std::string OpWith(uint8_t code, const std::string& data)
{
    return Op(code) + static_cast<char>(data.size() & 0xFF) + static_cast<char>(data.size() >> 8) + data;
}

inline std::string Text(const std::string& text)
{
    return text + std::string(1, '\0');
}

inline std::string PushString(const std::string& text)
{
    return OpWith(0x96, std::string(1, '\0') + Text(text));
}

inline std::string PushInt(int32_t value)
{
    std::string data(5, '\0');
    data[0] = 7;
    memcpy(&data[1], &value, 4);
    return OpWith(0x96, data);
}

inline std::string SetVar(const std::string& name, const std::string& valueActions)
{
    return PushString(name) + valueActions + Op(0x1D);
}

inline std::string GetVar(const std::string& name)
{
    return PushString(name) + Op(0x1C);
}

inline std::string Trace(const std::string& valueActions)
{
    return valueActions + Op(0x26);
}

inline std::string GetUrl(const std::string& url, const std::string& target)
{
    return OpWith(0x83, Text(url) + Text(target));
}

// Jump (0x99) or If (0x9D) by offset bytes from the end of the action.
inline std::string Branch(uint8_t code, int16_t offset)
{
    return OpWith(code, std::string{static_cast<char>(offset & 0xFF), static_cast<char>((offset >> 8) & 0xFF)});
}
