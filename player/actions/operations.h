#pragma once
// The operations of the actions that compute values. Operands come in the
// order they are written (for a - b, left is a), which is the reverse of the
// order the actions pop them. Every operation takes the movie's file version.
//
// The version 4 actions (Add, Subtract, Multiply, Divide, Equals, Less, And,
// Or, Not, StringEquals, StringLess) answer yes or no with 1 and 0 in
// version 4 movies and with booleans from version 5 on.
#include "player/actions/value.h"

namespace ActionOp {

// Version 4 arithmetic, on numbers only. Division by zero makes the text
// "#ERROR#" in version 4 and an infinity or NaN from version 5 on.
cValue Add(const cValue& left, const cValue& right, int version);
cValue Subtract(const cValue& left, const cValue& right, int version);
cValue Multiply(const cValue& left, const cValue& right, int version);
cValue Divide(const cValue& left, const cValue& right, int version);
cValue Modulo(const cValue& left, const cValue& right, int version);

// Joins the texts when either side is text after its primitive
// conversion, and adds the numbers otherwise.
cValue Add2(const cValue& left, const cValue& right, int version);

// Equals and Less compare numbers. Equals2 holds null and undefined equal,
// turns booleans into numbers and objects into text, and compares a number
// with a text as numbers; StrictEquals wants the same kind and value.
cValue Equals(const cValue& left, const cValue& right, int version);
cValue Equals2(const cValue& left, const cValue& right, int version);
cValue StrictEquals(const cValue& left, const cValue& right);
cValue Less(const cValue& left, const cValue& right, int version);
// Texts compare byte by byte when both sides are text, numbers otherwise;
// undefined when either number is NaN.
cValue Less2(const cValue& left, const cValue& right, int version);
cValue Greater(const cValue& left, const cValue& right, int version);

cValue And(const cValue& left, const cValue& right, int version);
cValue Or(const cValue& left, const cValue& right, int version);
cValue Not(const cValue& value, int version);

// On ToInt32 of both sides; the shift counts only by their low five bits.
// URShift gives an unsigned result, the others signed ones.
cValue BitAnd(const cValue& left, const cValue& right, int version);
cValue BitOr(const cValue& left, const cValue& right, int version);
cValue BitXor(const cValue& left, const cValue& right, int version);
cValue LShift(const cValue& value, const cValue& count, int version);
cValue RShift(const cValue& value, const cValue& count, int version);
cValue URShift(const cValue& value, const cValue& count, int version);

// "undefined", "null", "boolean", "number", "string", "object",
// "movieclip" or "function".
cValue TypeOf(const cValue& value);

// Texts. Joined texts are cut at MaxTextLength. The plain actions count bytes; the multibyte (MB) ones count
// UTF-8 characters from version 6 on, when movies keep their text in UTF-8,
// and bytes before, when the text's code page is not known.
cValue StringAdd(const cValue& left, const cValue& right, int version);
cValue StringEquals(const cValue& left, const cValue& right, int version);
cValue StringLess(const cValue& left, const cValue& right, int version);
cValue StringGreater(const cValue& left, const cValue& right, int version);
cValue StringLength(const cValue& text, int version);
cValue MBStringLength(const cValue& text, int version);
// count characters from the index-th (1-based). An index below 1 starts
// at the first character; a negative count takes the rest of the text.
cValue StringExtract(const cValue& text, const cValue& index, const cValue& count, int version);
cValue MBStringExtract(const cValue& text, const cValue& index, const cValue& count, int version);

}  // namespace ActionOp
