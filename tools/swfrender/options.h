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

// The mouse moved to a point of the stage (pixels), its button then
// pressed and held or not.
struct sMouseStep {
    int X = 0, Y = 0;
    bool Down = false;
};

struct sRenderOptions {
    bool Help = false;
    std::wstring Movie;
    std::wstring Output;
    std::wstring Audio;  // empty: no sound written
    long Frame = 0;  // 1-based
    std::vector<std::pair<std::wstring, std::wstring>> Variables;  // in the order given
    int Width = 0, Height = 0;                                     // 0: the movie's frame size
    std::vector<sMouseStep> Mouse;  // after the frames, in the order given
};

extern const char* const Usage;

// The arguments after the program name; throws cUsageError.
sRenderOptions ParseArguments(const std::vector<std::wstring>& arguments);
