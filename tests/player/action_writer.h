#pragma once
// Action blocks assembled in code for the interpreter's tests.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

inline std::string U16Bytes(uint16_t value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// DefineFunction (version 5 form) followed by its body.
inline std::string Function(const std::string& name, const std::vector<std::string>& parameters,
                            const std::string& body)
{
    std::string data = Text(name) + U16Bytes(static_cast<uint16_t>(parameters.size()));
    for (const std::string& parameter : parameters)
        data += Text(parameter);
    data += U16Bytes(static_cast<uint16_t>(body.size()));
    return OpWith(0x9B, data) + body;
}

// Calls the function name with arguments (each an action sequence that
// pushes one value), leaving its result on the stack.
inline std::string CallFunction(const std::string& name, const std::vector<std::string>& arguments)
{
    std::string actions;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        actions += *argument;
    return actions + PushInt(static_cast<int32_t>(arguments.size())) + PushString(name) + Op(0x3D);
}
