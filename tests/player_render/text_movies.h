#pragma once
// Reference movies of text fields and buttons, on the stage of the drawing tests.
#include <string>

// Fields in a block font of the movie's own: left, right and centred
// text, margins and a wrapping field, with borders.
std::string FieldAlignments();
// Markup styles (colour, underline, size, bold, line breaks, a centred
// paragraph), a field scrolled to its second line, a password field, and
// a field showing a variable with a background and border set by script.
std::string FieldStyles();
// Fields of the system's fonts: sans, serif and typewriter, and a
// wrapping right-aligned paragraph with bold, italic and underlined words.
std::string DeviceFontFields();
// A button showing a square with a rounded outline and the label "GO":
// blue when up, lighter with a ring when the mouse is over it (60, 40 to
// 100, 80), dark through its colour transform when pressed.
std::string ButtonStates();
// An input field given the focus by script, part of its text selected:
// the selection's highlight and the caret at its end.
std::string FocusedField();
