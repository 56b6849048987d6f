#pragma once
// Setting the program-wide run state from the command line.
#include <windows.h>

#include "support/run_state.h"

// Sets the run state from the command-line text (the arguments after the
// program's name) and returns the run mode.
eRunMode ParseCommandLine(const char* text);

// The window whose number follows the letter, or none when it is no window.
HWND ParseWindowHandle(const char* text);

// Parses the command line and, for the full-screen saver, tells the system
// that a screen saver is running.
void BeginRunMode(const char* text);

// Ends what BeginRunMode began.
void EndRunMode();
