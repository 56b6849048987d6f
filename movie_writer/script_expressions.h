#pragma once
// Script expressions: each function returns actions that leave one value
// on the stack. A test fixture may inherit them, so that they take
// precedence over the writers' own names.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"

struct sScriptExpressions {
    // Push of a double: two 32-bit halves, the high half first.
    static std::string Number(double value)
    {
        uint64_t bits;
        memcpy(&bits, &value, sizeof bits);
        std::string data(1, '\x06');
        for (uint64_t half : {bits >> 32, bits & 0xFFFFFFFFu}) {
            for (int shift = 0; shift < 32; shift += 8)
                data += static_cast<char>((half >> shift) & 0xFF);
        }
        return OpWith(0x96, data);
    }

    static std::string Null() { return OpWith(0x96, std::string(1, '\x02')); }

    static std::string Method(const std::string& object, const std::string& name,
                              const std::vector<std::string>& arguments = {})
    {
        return CallMethod(object, name, arguments);
    }

    static std::string New(const std::string& constructor, const std::vector<std::string>& arguments = {})
    {
        return NewObject(constructor, arguments);
    }

    // An array literal.
    static std::string List(const std::vector<std::string>& items) { return PushArguments(items) + Op(0x42); }

    static std::string Add(const std::string& left, const std::string& right) { return left + right + Op(0x47); }
    static std::string Subtract(const std::string& left, const std::string& right)
    {
        return left + right + Op(0x0B);
    }
    static std::string Less(const std::string& left, const std::string& right) { return left + right + Op(0x48); }
    static std::string Equals(const std::string& left, const std::string& right)
    {
        return left + right + Op(0x49);
    }
    static std::string TypeOf(const std::string& value) { return value + Op(0x44); }
    static std::string Return(const std::string& value) { return value + Op(0x3E); }
};
