#pragma once
// The run modes a screen saver's command line selects.
#include <cstdint>

enum eRunMode : uint8_t {
    rmSaver = 0,           // full-screen screen saver
    rmPreview = 1,         // preview inside the window given on the command line
    rmSettings = 2,        // settings dialog
    rmChangePassword = 3,  // password change
};
