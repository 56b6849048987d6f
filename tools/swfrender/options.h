#pragma once
// The command line of swfrender.
#include <string>
#include <utility>
#include <vector>

#include "tools/common/tool_arguments.h"

// A picture's sides, when given, lie within 1..MaxPictureSide pixels; at
// most MaxFrameNumber frames are played.
constexpr int MaxPictureSide = 4096;
constexpr long MaxFrameNumber = 1000000;

struct sRenderOptions {
    bool Help = false;
    std::wstring Movie;
    std::wstring Output;
    long Frame = 0;  // 1-based
    std::vector<std::pair<std::wstring, std::wstring>> Variables;  // in the order given
    int Width = 0, Height = 0;                                     // 0: the movie's frame size
};

extern const char* const Usage;

// The arguments after the program name; throws cUsageError.
sRenderOptions ParseArguments(const std::vector<std::wstring>& arguments);
