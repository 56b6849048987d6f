#pragma once
// The command line of swfplay.
#include <string>
#include <utility>
#include <vector>

#include "tools/common/tool_arguments.h"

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

extern const char* const Usage;

// The arguments after the program name; throws cUsageError.
sPlayOptions ParseArguments(const std::vector<std::wstring>& arguments);
