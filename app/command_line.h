#pragma once
// The program-wide run state, set once from the command line.
#include <windows.h>

#include "app/run_mode.h"

extern eRunMode RunMode;
extern HWND ParentWindow;             // preview: the window to draw into; password change: the owner
extern HWND StartupForegroundWindow;  // the foreground window when the command line was read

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
