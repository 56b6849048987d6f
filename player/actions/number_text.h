#pragma once
// Numbers as text, the way movies see them: at most 15 significant digits,
// integers without a decimal point, and exponent form ("1e+15", "1e-7")
// outside 1e-7 < |x| < 1e15.
#include <string>
#include <string_view>

std::string NumberToText(double value);

// Reads a whole text as a number: an optional sign, then "Infinity", a
// decimal number with an optional fraction and exponent, or (when
// allowPrefixes) "0x" and hexadecimal digits, or a 0 and octal digits
// ("013" is 11; "019" is decimal). White space before it is skipped; white
// space after it makes no number. Returns false, leaving value alone, when
// the text is empty or not such a number.
bool TextToNumber(std::string_view text, bool allowPrefixes, double& value);

// A number in base radix (2-36) with lower-case digits: the integer part
// and up to 20 fraction digits. Base 10, NaN and the infinities read as
// NumberToText has them.
std::string NumberToTextInRadix(double value, int radix);

// The numbers parseInt and parseFloat find at the start of a text, after
// white space; NaN when there is none. Both stop at the first character
// that does not belong.
// An optional sign and digits of radix (2-36). Radix 0 chooses one: 16
// after "0x", 8 after any other leading "0", else 10; radix 16 also skips
// "0x". Other radixes give NaN.
double LeadingInteger(std::string_view text, int radix);
// An optional sign, digits, and a fraction in which further points are
// passed over, then an exponent unless a point was passed over; its digits
// wrap around at 32 bits. Fraction digits add up one place at a time, with
// the rounding that brings to the last bits.
double LeadingDecimal(std::string_view text);
