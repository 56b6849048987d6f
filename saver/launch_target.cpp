// A movie's link: opened with the shell, recorded in the ".ini" file, and
// the saver waiting hidden behind the CLOSESAVER dialog while it is open.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "framework/screen.h"
#include "saver/close_saver_dialog.h"
#include "saver/saver_main_form.h"
#include "support/error_text.h"
#include "support/run_state.h"

namespace {

constexpr const char* LaunchSection = "ShellExecute";

}  // namespace

void TForm_Saver_Main::LaunchTarget(const char* target, const char* parameters)
{
    // Only the latest launch is on record.
    WriteIniString(LaunchSection, nullptr, nullptr);
    WriteIniString(LaunchSection, "Command", target);
    if (!Flash || !Flash->IsPlaying()) {
        StartupForegroundWindow = nullptr;
        if (Flash) {
            Flash->Stop();
            ReleasePlayer();
        }
    }
    Screen.SetCursor(crAppStart);
    auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, target, parameters, nullptr, SW_SHOW));
    // The reason must be taken before any other call can change it.
    std::string failure = result <= 32 ? LastErrorText() : std::string();
    Screen.SetCursor(crDefault);
    if (result <= 32)
        WriteIniString(LaunchSection, "ShellExecute", failure.c_str());
}

int TForm_Saver_Main::SuspendForLaunchedProgram()
{
    BOOL running = FALSE;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0) || !running)
        return 0;
    if (Flash) {
        Flash->Stop();
        ReleasePlayer();
    }
    // The system's task switching and keys work again for the launched
    // program.
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    ShowWindow(Handle, SW_HIDE);
    ShowCovers(false);
    InputSuspended = 1;
    CloseSaverDialog = CreateCloseSaverDialog(Handle);
    return 0;
}
