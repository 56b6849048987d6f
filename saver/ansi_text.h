#pragma once
// The system's 8-bit texts (Windows ANSI code page) as the wide texts of the
// movie player control, and back.
#include <string>

// A null text becomes empty.
std::wstring AnsiToWide(const char* text);
std::string WideToAnsi(const std::wstring& text);
