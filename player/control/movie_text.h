#pragma once
// Texts between a movie and the control's users. Movies of file version 6
// and later hold their texts in UTF-8, earlier ones in the system's ANSI
// code page; the control's users see wide texts.
#include <string>

// Longer texts are cut to this many bytes or characters.
constexpr size_t MaxMovieTextLength = 16u << 20;
constexpr int FirstUtf8Version = 6;

std::wstring MovieTextToWide(const std::string& text, int version);
std::string WideToMovieText(const std::wstring& text, int version);

// A wide text in UTF-8, for messages and output.
std::string Utf8Text(const std::wstring& text);
