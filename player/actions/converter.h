#pragma once
// Conversions as running scripts see them: those of conversions.h, except
// that objects convert through their own valueOf and toString methods,
// which may be functions of the script. The rules, as movies expect them:
//   - an object's primitive value is what its valueOf gives; the object
//     itself when that is an object other than a movie clip (a clip given
//     stays, and reads as its path), undefined when it has no valueOf
//     (a movie clip without one is its own primitive value).
//     From version 6 on a date's primitive value is what its toString gives;
//   - an object as a number is its valueOf as a number (NaN for an object);
//   - an object as text is what its toString gives when that is text, else
//     "[type Object]" ("[type Function]" for functions); a movie clip reads
//     as its path ("_level0.stars.spark") and a String object as its text,
//     without calls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/actions/conversions.h"

// Calls function on self; false when the call was abandoned or threw.
using tInvoke =
    std::function<bool(const cValue& function, const cValue& self, std::vector<cValue> arguments, cValue& result)>;

class cConverter {
public:
    // Without invoke (or with an empty one) no method is called and objects convert as in conversions.h.
    explicit cConverter(int version, const tInvoke* invoke = nullptr) : Version(version), Invoke(invoke) {}

    cValue Primitive(const cValue& value) const;
    double Number(const cValue& value) const;
    std::string Text(const cValue& value) const;
    bool Boolean(const cValue& value) const { return ToBoolean(value, Version); }
    double Integer(const cValue& value) const { return NumberToInteger(Number(value)); }
    uint32_t Uint32(const cValue& value) const { return NumberToUint32(Number(value)); }
    int32_t Int32(const cValue& value) const { return NumberToInt32(Number(value)); }

    const int Version;

private:
    bool CallsMethods() const { return Invoke != nullptr && *Invoke; }
    // The result of the object's method name called without arguments;
    // false when it has no such function or the call failed.
    bool CallMethod(const cValue& object, const char* name, cValue& result) const;
    // The primitive value by valueOf, or by toString when byText.
    cValue PrimitiveBy(const cValue& object, bool byText) const;

    const tInvoke* Invoke;
};
