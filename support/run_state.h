#pragma once
// The program-wide run state, decided once from the command line (see
// app/command_line.h) and read by the windows and the system helpers.
#include <windows.h>

#include "support/run_mode.h"

extern eRunMode RunMode;
extern HWND ParentWindow;             // preview: the window to draw into; password change: the owner
extern HWND StartupForegroundWindow;  // the foreground window when the command line was read
