#pragma once
// The designed settings of the program's forms.
#include "framework/form.h"

extern const sFormTable Form_Saver;
// The black windows over the monitors the movie leaves.
extern const sFormTable Form_SaverCover_Table;
// The playback window's form (Form_Saver_Main is the window itself).
extern const sFormTable Form_Saver_Main_Table;
// The settings dialog's form.
extern const sFormTable Form_SaverSettings_Table;
