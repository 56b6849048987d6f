#pragma once
// The windows of the run modes.
class TForm_Saver_Main;
class TForm_SaverSettings;

// The program's forms; null until made (and in the modes without them).
extern TForm_Saver_Main* Form_Saver_Main;
extern TForm_SaverSettings* Form_SaverSettings;

// Creates what the run mode needs: the playback window full screen or
// embedded into the preview area, the settings dialog, or, for the password
// change, the system's dialog, which returns when the user closes it.
void CreateModeWindow();
