#pragma once
// The command line of swfplay.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The window's client size, when given, lies within these bounds.
constexpr int MaxWindowSide = 4096;
constexpr long MaxFrames = 1000000000;

struct sPlayOptions {
    bool Help = false;
    std::wstring Movie;
    std::vector<std::pair<std::wstring, std::wstring>> Variables;  // in the order given
    long Frames = 0;                                               // 0: no limit
    int Width = 0, Height = 0;                                     // 0: the movie's frame size
};

// A command line that does not follow the usage.
class cUsageError : public std::runtime_error {
public:
    explicit cUsageError(const std::string& message) : std::runtime_error(message) {}
};

extern const char* const Usage;

// The arguments after the program name; throws cUsageError.
sPlayOptions ParseArguments(const std::vector<std::wstring>& arguments);
