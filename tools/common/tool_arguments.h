#pragma once
// Pieces of the movie tools' command lines.
#include <stdexcept>
#include <string>
#include <utility>

// A command line that does not follow the usage.
class cUsageError : public std::runtime_error {
public:
    explicit cUsageError(const std::string& message) : std::runtime_error(message) {}
};

// A whole decimal number from 1 to limit; false for anything else.
bool ParseWholeNumber(const std::wstring& text, long limit, long& number);

// "WIDTHxHEIGHT" (or "WIDTHXHEIGHT"), each side from 1 to limit.
bool ParseSize(const std::wstring& text, int limit, int& width, int& height);

// "NAME=VALUE" with a name of at least one character; the value may hold
// further equals signs.
bool ParseAssignment(const std::wstring& text, std::pair<std::wstring, std::wstring>& assignment);

// The same, throwing cUsageError with a message that names what is wrong;
// what names the number ("a frame", "a frame count").
long WholeNumberArgument(const std::wstring& text, long limit, const char* what);
void SizeArgument(const std::wstring& text, int limit, int& width, int& height);
std::pair<std::wstring, std::wstring> AssignmentArgument(const std::wstring& text);

// An argument that is no known option: the movie, once. Throws for an
// unknown option and for a second movie.
void MovieArgument(const std::wstring& argument, std::wstring& movie);
