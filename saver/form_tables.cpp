#include "saver/form_tables.h"

const sFormTable Form_Saver = {
    "TForm_Saver", bsNone, 0, clBlack, "MS Sans Serif", -11, poDefault, 514, 348, 0, 0, "",
};

const sFormTable Form_SaverCover_Table = {
    "TForm_SaverCover", bsNone, 0, clBlack, "MS Sans Serif", -11, poDefault, 514, 348, 0, 0, "",
};

const sFormTable Form_Saver_Main_Table = {
    "TForm_Saver_Main", bsNone, 0, clBlack, "MS Sans Serif", -11, poDefault, 514, 348, 0, 0, "",
};

const sFormTable Form_SaverSettings_Table = {
    "TForm_SaverSettings", bsDialog, biSystemMenu, clBtnFace, "MS Sans Serif", -11, poScreenCenter, 0, 0, 520, 220,
    "Settings",
};
