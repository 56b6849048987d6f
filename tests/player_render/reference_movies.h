#pragma once
// The movies whose pictures are kept as references: small movies made for
// what they show, with the frame, size and variables to draw them at. The
// Windows build draws them with swfrender, the native build with the
// renderer directly; both compare with the same reference files.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The mouse moved to a point of the stage (pixels) after the frames, its
// button then pressed and held or not.
struct sReferenceMouse {
    int X = 0, Y = 0;
    bool Down = false;
};

struct sReferenceCase {
    const char* Name;
    std::function<std::string()> Movie;
    long Frame = 1;               // counting the frames played from 1
    int Width = 0, Height = 0;    // 0: the movie's frame size
    std::vector<std::pair<std::string, std::string>> Variables;  // set before the first frame
    // Drawn with the system's fonts: only the Windows build draws them.
    bool DeviceFonts = false;
    std::vector<sReferenceMouse> Mouse;
};

extern const std::vector<sReferenceCase> ReferenceCases;

// GoogleTest shows a case by its name.
void PrintTo(const sReferenceCase& test, std::ostream* out);

// The movie of the lines of each width, whose thinnest lines the tests
// check pixel by pixel.
std::string LineWidths();
