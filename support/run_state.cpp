/*
 * Defines the shared run state, starting in settings mode with no windows.
 */
#include "support/run_state.h"

eRunMode RunMode = rmSettings;
HWND ParentWindow = nullptr;
HWND StartupForegroundWindow = nullptr;
