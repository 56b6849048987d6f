#pragma once
// Action blocks assembled in code: for tests, benchmarks and the demo movies.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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

// Returns the value from a function.
// Evaluates valueActions and drops the value (Pop).
inline std::string Discard(const std::string& valueActions)
{
    return valueActions + Op(0x17);
}

inline std::string Return(const std::string& valueActions)
{
    return valueActions + Op(0x3E);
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

// Values of other kinds and registers.
inline std::string PushBoolean(bool value)
{
    return OpWith(0x96, std::string{'\x05', static_cast<char>(value ? 1 : 0)});
}

inline std::string PushUndefined()
{
    return OpWith(0x96, std::string(1, '\x03'));
}

inline std::string PushRegister(uint8_t index)
{
    return OpWith(0x96, std::string{'\x04', static_cast<char>(index)});
}

// StoreRegister keeps the value on the stack.
inline std::string StoreRegister(uint8_t index)
{
    return OpWith(0x87, std::string(1, static_cast<char>(index)));
}

// Members: object and value are action sequences that push one value each.
inline std::string GetMember(const std::string& object, const std::string& name)
{
    return object + PushString(name) + Op(0x4E);
}

inline std::string SetMember(const std::string& object, const std::string& name, const std::string& value)
{
    return object + PushString(name) + value + Op(0x4F);
}

inline std::string PushArguments(const std::vector<std::string>& arguments)
{
    std::string actions;
    for (auto argument = arguments.rbegin(); argument != arguments.rend(); ++argument)
        actions += *argument;
    return actions + PushInt(static_cast<int32_t>(arguments.size()));
}

// Calls method of object (pushed by object) and leaves the result; an
// empty method calls the object itself.
inline std::string CallMethod(const std::string& object, const std::string& method,
                              const std::vector<std::string>& arguments)
{
    return PushArguments(arguments) + object + (method.empty() ? PushUndefined() : PushString(method)) + Op(0x52);
}

// new constructor(arguments) by variable name (NewObject), and new
// object.method(arguments) (NewMethod).
inline std::string NewObject(const std::string& constructor, const std::vector<std::string>& arguments)
{
    return PushArguments(arguments) + PushString(constructor) + Op(0x40);
}

// An object literal, { name: value, … }, of the actions that leave each value.
inline std::string ObjectOf(const std::vector<std::pair<std::string, std::string>>& properties)
{
    std::string actions;
    for (const auto& [name, value] : properties)
        actions += PushString(name) + value;
    return actions + PushInt(static_cast<int32_t>(properties.size())) + Op(0x43);
}

inline std::string NewMethod(const std::string& object, const std::string& method,
                             const std::vector<std::string>& arguments)
{
    return PushArguments(arguments) + object + PushString(method) + Op(0x53);
}

// DefineFunction2 followed by its body; a parameter in register 0 is a
// local variable.
struct sParameter {
    uint8_t Register;
    std::string Name;
};

inline std::string Function2(const std::string& name, uint8_t registerCount, uint16_t flags,
                             const std::vector<sParameter>& parameters, const std::string& body)
{
    std::string data = Text(name) + U16Bytes(static_cast<uint16_t>(parameters.size())) +
                       static_cast<char>(registerCount) + U16Bytes(flags);
    for (const sParameter& parameter : parameters)
        data += static_cast<char>(parameter.Register) + Text(parameter.Name);
    data += U16Bytes(static_cast<uint16_t>(body.size()));
    return OpWith(0x8E, data) + body;
}

// with (object) { body }
inline std::string With(const std::string& object, const std::string& body)
{
    return object + OpWith(0x94, U16Bytes(static_cast<uint16_t>(body.size()))) + body;
}

// try { Body } catch (CatchName or register CatchRegister) { Catch }
// finally { Finally }, laid out as compilers do: the try block ends with a
// jump over the catch block.
struct sTryBlock {
    std::string Body;
    bool HasCatch = false;
    std::string CatchName;
    int CatchRegister = -1;  // from 0: catch into this register instead
    std::string Catch;
    bool HasFinally = false;
    std::string Finally;
};

inline std::string Try(const sTryBlock& block)
{
    std::string body = block.Body;
    if (block.HasCatch)
        body += Branch(0x99, static_cast<int16_t>(block.Catch.size()));
    uint8_t flags = (block.HasCatch ? 0x01 : 0) | (block.HasFinally ? 0x02 : 0) | (block.CatchRegister >= 0 ? 0x04 : 0);
    std::string data = std::string(1, static_cast<char>(flags)) + U16Bytes(static_cast<uint16_t>(body.size())) +
                       U16Bytes(static_cast<uint16_t>(block.Catch.size())) +
                       U16Bytes(static_cast<uint16_t>(block.Finally.size()));
    data += block.CatchRegister >= 0 ? std::string(1, static_cast<char>(block.CatchRegister)) : Text(block.CatchName);
    return OpWith(0x8F, data) + body + block.Catch + block.Finally;
}

inline std::string Throw(const std::string& value)
{
    return value + Op(0x2A);
}
