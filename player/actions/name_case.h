#pragma once
// Names in movies before version 7 are compared without regard to case:
// letters of the Latin, Greek, Cyrillic and Armenian alphabets and the
// full-width Latin ones, as the case pairs stood when those movies were
// made (letters paired only later, such as U+023A and U+2C65, differ).
#include <string>

// Whether two UTF-8 names are the same letters, ignoring case. Bytes that
// form no character compare as themselves.
bool SameLettersIgnoringCase(const std::string& a, const std::string& b);

// Whether text begins with prefix, ASCII letters compared without regard to case.
bool StartsWithIgnoringCase(const std::string& text, const char* prefix);
