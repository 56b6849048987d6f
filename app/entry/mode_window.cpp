#include "app/entry/mode_window.h"

#include "framework/application.h"
#include "saver/saver_main_form.h"
#include "saver/settings_form.h"
#include "support/run_state.h"
#include "support/system_integration.h"

TForm_Saver_Main* Form_Saver_Main = nullptr;
TForm_SaverSettings* Form_SaverSettings = nullptr;

void CreateModeWindow()
{
    switch (RunMode) {
    case rmSaver:
        Form_Saver_Main = Application.CreateForm<TForm_Saver_Main>();
        break;
    case rmPreview:
        Form_Saver_Main = Application.CreateForm<TForm_Saver_Main>();
        EmbedInPreview(Application.Handle, Form_Saver_Main->Handle);
        break;
    case rmSettings:
        Form_SaverSettings = Application.CreateForm<TForm_SaverSettings>();
        break;
    case rmChangePassword:
        ChangeSaverPassword(ParentWindow);
        break;
    }
}
