#pragma once
// Typing into an input field that has the keyboard focus: a character
// takes the place of the selection (within maxChars and what restrict
// allows), Backspace and Delete take away the selection or the character
// before or after the caret, the arrows, Home and End move the caret and,
// with Shift held, stretch the selection from where it began.
#include <string>

class cTextField;

// Whether a restrict text allows c. It lists the characters allowed,
// with ranges ("A-Z"); a "^" turns the characters after it away (and
// back again at the next "^"); "\" takes the next character as itself.
// The last item naming c decides; a text starting with "^" allows what it
// does not name.
bool RestrictAllows(const std::u32string& restrict, char32_t c);

// Types c into field; false when the field took nothing.
bool TypeCharacter(cTextField& field, char32_t c);

// An editing key by virtual-key code; true when the text changed.
bool EditKey(cTextField& field, int code, bool shift);

// Virtual-key codes of the editing keys.
namespace EditingKey {
constexpr int Backspace = 8, End = 35, Home = 36, Left = 37, Right = 39, Delete = 46;
}  // namespace EditingKey
