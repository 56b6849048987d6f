#pragma once
// Pieces of the movie tools' command lines.
#include <string>
#include <utility>

// A whole decimal number from 1 to limit; false for anything else.
bool ParseWholeNumber(const std::wstring& text, long limit, long& number);

// "WIDTHxHEIGHT" (or "WIDTHXHEIGHT"), each side from 1 to limit.
bool ParseSize(const std::wstring& text, int limit, int& width, int& height);

// "NAME=VALUE" with a name of at least one character; the value may hold
// further equals signs.
bool ParseAssignment(const std::wstring& text, std::pair<std::wstring, std::wstring>& assignment);
