#pragma once
// Numbers as text, the way movies see them: at most 15 significant digits,
// integers without a decimal point, and exponent form ("1e+21", "1e-7")
// outside 1e-7 < |x| < 1e21.
#include <string>
#include <string_view>

std::string NumberToText(double value);

// Reads a whole text as a number: an optional sign, then "Infinity", a
// decimal number with an optional fraction and exponent, or (when allowHex)
// "0x" and hexadecimal digits. White space around it is skipped. Returns
// false, leaving value alone, when the text is empty or not such a number.
bool TextToNumber(std::string_view text, bool allowHex, double& value);
