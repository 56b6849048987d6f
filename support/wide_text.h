#pragma once
// Texts between the system's 8-bit codings (its ANSI code page, UTF-8) and
// the wide texts of the wide calls, both ways.
#include <cstddef>
#include <string>

enum class eTextCoding { Ansi, Utf8 };

// Longer texts are cut to this many bytes or characters.
constexpr size_t MaxConvertedTextLength = 16u << 20;

std::wstring WideText(const std::string& text, eTextCoding coding);
std::string NarrowText(const std::wstring& text, eTextCoding coding);
