#pragma once
// Conversions between kinds of value by the rules of the movie's file
// version, which changed over the years:
//   - version 4 and earlier: text that is no number counts as 0, booleans
//     read "1" and "0", and truth is a number's being non-zero;
//   - version 5: NaN for text that is no number (the empty text included);
//   - version 6: "0x" hexadecimal text reads as a number;
//   - version 7: undefined and null count as NaN, undefined reads
//     "undefined" (before, "" and 0), and any non-empty text is true.
// Objects convert without calling their valueOf or toString, which need the
// interpreter: String, Number, Boolean and Date objects as the value they
// stand for (a date reads as its local time), arrays as their elements
// joined with ",", movie clips as their path ("_level0.stars"), others as
// NaN and by their kind.
#include <cstdint>
#include <functional>
#include <string>

#include "player/actions/integer_conversions.h"
#include "player/actions/value.h"

double ToNumber(const cValue& value, int version);
std::string ToString(const cValue& value, int version);
bool ToBoolean(const cValue& value, int version);

// ToNumber truncated toward zero; NaN makes 0, the infinities stay.
double ToInteger(const cValue& value, int version);
double NumberToInteger(double number);
// ToNumber wrapped modulo 2^32 (see integer_conversions.h).
uint32_t ToUint32(const cValue& value, int version);
int32_t ToInt32(const cValue& value, int version);

// An object as the value it stands for (String, Number and Boolean
// objects) or the text it reads as; other values as they are.
cValue ToPrimitive(const cValue& value, int version);

// An array's elements as texts with separator between them; holes read as
// undefined. Arrays inside it read with ",", those already being read (a
// cycle) or nested too deep as the empty text. The text ends at MaxTextLength.
// Values that are no arrays read as text gives them (a script's toString is
// called so), or as ToString reads them without it.
using tElementText = std::function<std::string(const cValue& value)>;
std::string JoinElements(const cObject& array, const std::string& separator, int version,
                         const tElementText& text = nullptr);
