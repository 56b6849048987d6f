#include "player/actions/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "player/actions/integer_conversions.h"

namespace {

constexpr int SignificantDigits = 15;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr const char* Space = " \t\n\v\f\r";
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Skips a sign; true for a minus.
bool TakeSign(std::string_view& text)
{
    bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    return negative;
}

// Skips leading white space and a sign; true for a minus.
bool TakeSpaceAndSign(std::string_view& text)
{
    text.remove_prefix(std::min(text.find_first_not_of(Space), text.size()));
    return TakeSign(text);
}

bool StartsWithHexPrefix(std::string_view text)
{
    return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// Takes "0x" and a minus after it ("0x-2" is -2); true for the minus.
bool TakeHexPrefix(std::string_view& text)
{
    text.remove_prefix(2);
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    return negative;
}

// The value of a digit in bases up to 36, or 36 for no digit.
int DigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 36;
}

char DigitText(int value)
{
    return static_cast<char>(value < 10 ? '0' + value : 'a' + value - 10);
}

// digits [. digits] [e [sign] digits], with at least one mantissa digit.
bool IsDecimal(std::string_view text)
{
    size_t i = 0;
    auto skipDigits = [&] {
        size_t start = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i - start;
    };
    size_t count = skipDigits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += skipDigits();
    }
    if (count == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (skipDigits() == 0)
            return false;
    }
    return i == text.size();
}

// For a decimal text beyond the range of doubles: whether it is too large
// (rather than too small), from the place of its first significant digit
// and its exponent.
bool TooLarge(std::string_view decimal)
{
    size_t e = decimal.find_first_of("eE");
    std::string_view mantissa = decimal.substr(0, e);
    long long magnitude = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size())) -
                          static_cast<long long>(mantissa.find_first_of("123456789"));
    if (e == std::string_view::npos)
        return magnitude > 0;
    std::string_view exponent = decimal.substr(e + 1);
    bool negative = exponent[0] == '-';
    long long power = 0;
    for (char c : exponent) {
        if (IsDigit(c))
            power = std::min(power * 10 + (c - '0'), 1LL << 40);  // stays clear of overflow
    }
    return magnitude + (negative ? -power : power) > 0;
}

bool ParseDecimal(std::string_view decimal, double& value)
{
    if (!IsDecimal(decimal))
        return false;
    auto result = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = TooLarge(decimal) ? std::numeric_limits<double>::infinity() : 0.0;
    return true;
}

bool ParseDigits(std::string_view digits, int base, double& value)
{
    if (digits.empty())
        return false;
    double sum = 0;
    for (char c : digits) {
        int digit = DigitValue(c);
        if (digit >= base)
            return false;
        sum = sum * base + digit;
    }
    value = sum;
    return true;
}

// An optional sign, a 0 and octal digits, with nothing before or after.
bool IsOctal(std::string_view text)
{
    TakeSign(text);
    return text.size() > 1 && text[0] == '0' && text.find_first_not_of("01234567") == std::string_view::npos;
}

// The digits of number (positive and finite) in scientific form, with
// precision digits after the first, rounded to nearest with ties to even,
// and the exponent of the first.
std::string Scientific(double number, int precision, int& exponent)
{
    char buffer[800];  // a double's exact expansion has at most 767 significant digits
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, precision).ptr;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    size_t e = text.find('e');
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), end, exponent);
    std::string digits(1, text[0]);
    if (e > 2)
        digits += text.substr(2, e - 2);
    return digits;
}

// The SignificantDigits digits of number (positive and finite) and the
// exponent of the first, rounded half away from zero as the reference does
// (4096.000244140625 makes 4096.00024414063). Only a number exactly halfway
// rounds otherwise to nearest with ties to even, and such a number has its
// whole expansion in one more digit, ending in 5.
std::string SignificantDigitsOf(double number, int& exponent)
{
    std::string digits = Scientific(number, SignificantDigits, exponent);
    int exactExponent = 0;
    bool halfway = digits.back() == '5' &&
                   Scientific(number, 766, exactExponent).find_first_not_of('0', SignificantDigits + 1) ==
                       std::string::npos;
    if (!halfway)
        return Scientific(number, SignificantDigits - 1, exponent);
    digits.pop_back();
    size_t last = digits.find_last_not_of('9');
    if (last == std::string::npos) {  // 9.99…95 makes 10
        digits = "1";
        ++exponent;
    } else {
        ++digits[last];
        digits.resize(last + 1);
    }
    return digits;
}

}  // namespace

std::string NumberToText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return "0";  // -0 as well
    // Whole numbers of up to 15 digits are written as they are, digit for
    // digit: the general way below gives the same text at a greater cost.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value)
        return std::to_string(static_cast<long long>(value));

    // The significant digits, rounded half away from zero, and the exponent.
    int exponent = 0;
    std::string digits = SignificantDigitsOf(std::fabs(value), exponent);
    digits.erase(digits.find_last_not_of('0') + 1);

    // The decimal point goes after `point` digits.
    int point = exponent + 1;
    int count = static_cast<int>(digits.size());
    std::string text = value < 0 ? "-" : "";
    if (point > SignificantDigits || point < -4) {
        text += digits.substr(0, 1);
        if (count > 1)
            text += "." + digits.substr(1);
        text += (exponent >= 0 ? "e+" : "e-") + std::to_string(std::abs(exponent));
    } else if (point >= count) {
        text += digits + std::string(point - count, '0');
    } else if (point > 0) {
        text += digits.substr(0, point) + "." + digits.substr(point);
    } else {
        text += "0." + std::string(-point, '0') + digits;
    }
    return text;
}

bool TextToNumber(std::string_view text, bool allowPrefixes, double& value)
{
    double magnitude = 0;
    bool negative = false;
    if (allowPrefixes && StartsWithHexPrefix(text)) {
        negative = TakeHexPrefix(text);
        if (!ParseDigits(text, 16, magnitude))
            return false;
    } else {
        bool octal = allowPrefixes && IsOctal(text);
        negative = TakeSpaceAndSign(text);
        if (octal ? !ParseDigits(text, 8, magnitude) : !ParseDecimal(text, magnitude))
            return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

std::string NumberToTextInRadix(double value, int radix)
{
    if (radix == 10 || radix < 2 || radix > 36 || !std::isfinite(value))
        return NumberToText(value);
    int64_t whole = NumberToInt32(value);
    uint64_t magnitude = static_cast<uint64_t>(whole < 0 ? -whole : whole);
    std::string text;
    do {
        text += DigitText(static_cast<int>(magnitude % static_cast<uint64_t>(radix)));
        magnitude /= static_cast<uint64_t>(radix);
    } while (magnitude > 0);
    if (whole < 0)
        text += '-';
    std::reverse(text.begin(), text.end());
    return text;
}

double LeadingInteger(std::string_view text, int radix)
{
    if (!text.empty() && text[0] == '-' && StartsWithHexPrefix(text.substr(1)))
        return NaN;
    bool negative = false;
    if (StartsWithHexPrefix(text)) {
        negative = TakeHexPrefix(text);
        radix = 16;
    } else {
        std::string_view whole = text;
        negative = TakeSpaceAndSign(text);
        if (radix == 0)
            radix = IsOctal(whole) ? 8 : 10;
    }
    if (radix < 2 || radix > 36)
        return NaN;
    double value = 0;
    size_t count = 0;
    for (; count < text.size() && DigitValue(text[count]) < radix; ++count)
        value = value * radix + DigitValue(text[count]);
    if (count == 0)
        return NaN;
    return negative ? -value : value;
}

double LeadingDecimal(std::string_view text)
{
    bool negative = TakeSpaceAndSign(text);
    size_t i = 0, digits = 0;
    double value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    bool passedPoint = false;
    if (i < text.size() && text[i] == '.') {
        double place = 1;
        for (++i; i < text.size() && (IsDigit(text[i]) || text[i] == '.'); ++i) {
            if (text[i] == '.') {
                passedPoint = true;
                continue;
            }
            place /= 10;
            value += (text[i] - '0') * place;
            ++digits;
        }
    }
    if (digits == 0)
        return NaN;
    if (!passedPoint && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        size_t start = j;
        uint32_t exponent = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j)
            exponent = exponent * 10 + static_cast<uint32_t>(text[j] - '0');
        double power = static_cast<int32_t>(exponent);
        if (j > start)
            value *= std::pow(10.0, negativeExponent ? -power : power);
    }
    return negative ? -value : value;
}
