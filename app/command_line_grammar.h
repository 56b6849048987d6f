#pragma once
// The grammar of the screen saver command line, without any system calls:
// "/s", "/p N", "/l N", "/c", "/a N" and their variants.
#include <cstdint>

#include "support/run_mode.h"

struct sParsedCommandLine {
    eRunMode Mode;
    bool HasWindowNumber;   // P, L and A carry a window number
    int64_t WindowNumber;   // 0 when no digits follow
};

// Only the first letter counts (after blanks and one '-' or '/'); unknown
// letters and an empty text select the settings dialog.
sParsedCommandLine ParseCommandLineText(const char* text);

// The decimal number behind the letter: an optional ':', white space, an
// optional sign and digits up to the first other character. No digits give
// 0; a number too large for 64 bits is held at the largest value.
int64_t ParseWindowNumber(const char* text);
