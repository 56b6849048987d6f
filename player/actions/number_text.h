#pragma once
// Numbers as text, the way movies see them: at most 15 significant digits,
// rounded half away from zero, integers without a decimal point, and
// exponent form ("1e+15", "1e-6") for numbers of 10^15 and above or below
// 10^-5 (after the rounding).
#include <string>
#include <string_view>

std::string NumberToText(double value);

// Reads a whole text as a number: white space, an optional sign, and a
// decimal number with an optional fraction and exponent. When allowPrefixes,
// a text that begins (no white space before) with "0x" is hexadecimal, a
// minus allowed after the prefix ("0x-2" is -2; "-0x2" and " 0x2" are no
// numbers), and one of a 0 and octal digits after an optional sign is octal
// ("013" is 11, "019" and " 013" decimal). "Infinity" is no number. Returns
// false, leaving value alone, when the text is empty or not such a number.
bool TextToNumber(std::string_view text, bool allowPrefixes, double& value);

// A number in base radix (2-36) with lower-case digits: its whole part as
// a 32-bit integer ((-0.38).toString(2) is "0"). Base 10, other bases, NaN
// and the infinities read as NumberToText has them.
std::string NumberToTextInRadix(double value, int radix);

// The numbers parseInt and parseFloat find at the start of a text, after
// white space; NaN when there is none. Both stop at the first character
// that does not belong.
// An optional sign and digits of radix (2-36; other radixes give NaN);
// radix 0 reads a whole text of a 0 and octal digits ("030", "-030") as
// octal, any other as decimal. A text that begins with "0x" (no white space before) is
// hexadecimal whatever the radix, a minus allowed after the prefix; one
// that begins with "-0x" gives NaN.
double LeadingInteger(std::string_view text, int radix);
// An optional sign, digits, and a fraction in which further points are
// passed over, then an exponent unless a point was passed over; its digits
// wrap around at 32 bits. Fraction digits add up one place at a time, with
// the rounding that brings to the last bits.
double LeadingDecimal(std::string_view text);
