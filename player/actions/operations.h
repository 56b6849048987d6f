#pragma once
// The operations of the actions that compute values. Operands come in the
// order they are written (for a - b, left is a), which is the reverse of the
// order the actions pop them. Every operation takes the converter of the
// running script, which knows the movie's file version and calls the
// valueOf and toString methods of objects (see converter.h).
//
// The version 4 actions (Add, Subtract, Multiply, Divide, Equals, Less, And,
// Or, Not, StringEquals, StringLess) answer yes or no with 1 and 0 in
// version 4 movies and with booleans from version 5 on.
#include "player/actions/converter.h"

namespace ActionOp {

// Version 4 arithmetic, on numbers only, the right side converted first
// (the left first for Add).
// Division by zero (of either sign) makes the text "#ERROR#" in version 4
// and from version 5 on an infinity of the dividend's sign, or NaN.
cValue Add(const cValue& left, const cValue& right, const cConverter& convert);
cValue Subtract(const cValue& left, const cValue& right, const cConverter& convert);
cValue Multiply(const cValue& left, const cValue& right, const cConverter& convert);
cValue Divide(const cValue& left, const cValue& right, const cConverter& convert);
cValue Modulo(const cValue& left, const cValue& right, const cConverter& convert);

// Takes the primitive values (of right first), then joins them as texts
// when either is text, and adds them as numbers otherwise.
cValue Add2(const cValue& left, const cValue& right, const cConverter& convert);

// Equals and Less compare numbers. Equals2 holds null and undefined equal,
// turns booleans into numbers and an object compared with no object into
// its primitive value, and compares a number with a text as numbers;
// StrictEquals wants the same kind and value. For both a NaN equals only
// itself: the same NaN, copied, not another one made the same way.
// In version 5 Equals2 takes the primitive values of both sides first
// (see operations.cpp).
cValue Equals(const cValue& left, const cValue& right, const cConverter& convert);
cValue Equals2(const cValue& left, const cValue& right, const cConverter& convert);
cValue StrictEquals(const cValue& left, const cValue& right);
cValue Less(const cValue& left, const cValue& right, const cConverter& convert);
// Takes the primitive values, left first: false as soon as one is an
// object other than a movie clip. Texts compare byte by byte when both are
// text, numbers otherwise; undefined when either number is NaN. Greater
// is Less2 with the sides exchanged.
cValue Less2(const cValue& left, const cValue& right, const cConverter& convert);
cValue Greater(const cValue& left, const cValue& right, const cConverter& convert);

cValue And(const cValue& left, const cValue& right, const cConverter& convert);
cValue Or(const cValue& left, const cValue& right, const cConverter& convert);
cValue Not(const cValue& value, const cConverter& convert);

// On ToInt32 of both sides; the shift counts only by their low five bits,
// and are converted before the value shifted.
// URShift shifts the unsigned bits in zeros, but its result reads as
// signed like the others' (-1 >>> 0 is -1), as the reference keeps it.
cValue BitAnd(const cValue& left, const cValue& right, const cConverter& convert);
cValue BitOr(const cValue& left, const cValue& right, const cConverter& convert);
cValue BitXor(const cValue& left, const cValue& right, const cConverter& convert);
cValue LShift(const cValue& value, const cValue& count, const cConverter& convert);
cValue RShift(const cValue& value, const cValue& count, const cConverter& convert);
cValue URShift(const cValue& value, const cValue& count, const cConverter& convert);

// "undefined", "null", "boolean", "number", "string", "object",
// "movieclip" or "function".
cValue TypeOf(const cValue& value);

// Texts. Joined texts are cut at MaxTextLength. Lengths and extracts, in
// their plain and multibyte (MB) actions alike, count UTF-8 characters from
// version 6 on, when movies keep their text in UTF-8, and bytes before,
// when the text's code page is not known.
cValue StringAdd(const cValue& left, const cValue& right, const cConverter& convert);
cValue StringEquals(const cValue& left, const cValue& right, const cConverter& convert);
cValue StringLess(const cValue& left, const cValue& right, const cConverter& convert);
cValue StringGreater(const cValue& left, const cValue& right, const cConverter& convert);
cValue StringLength(const cValue& text, const cConverter& convert);
// count characters from the index-th (1-based). An index below 1 starts
// at the first character; a negative count takes the rest of the text.
cValue StringExtract(const cValue& text, const cValue& index, const cValue& count, const cConverter& convert);

// ord and chr, in their plain and multibyte (MB) actions alike: from
// version 6 on the code of the first UTF-8 character and the character of a
// code (taken modulo 2^16), before the first byte and the character of the
// code's low byte. The code of no character (the empty text) is 0, and
// the character of 0 the empty text.
cValue CharToAscii(const cValue& text, const cConverter& convert);
cValue AsciiToChar(const cValue& code, const cConverter& convert);

}  // namespace ActionOp
