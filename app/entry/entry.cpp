// The screen saver's entry: the application manager first, the run mode
// from the command line, one instance per command line, the window of the
// run mode and its message loop; the manager and the guard are released on
// every path, and the program always returns 0.
#include <windows.h>

#include <cstring>
#include <exception>
#include <string>

#include "app/command_line.h"
#include "app/entry/mode_window.h"
#include "framework/application.h"
#include "framework/exception.h"
#include "saver/app_man.h"
#include "saver/saver_main_form.h"
#include "support/run_state.h"

namespace {

const char ProductName[] = "Velmorantix";

// Brings forward what the first instance (same command line) shows.
void ActivateFirstInstance()
{
    // This instance's own application window must not be found.
    Application.SetTitle("");
    HWND first = FindWindowA("TApplication", AppMan->Title);
    if (first == nullptr)
        return;
    PostMessageA(first, WM_SYSCOMMAND, SC_RESTORE, 0);
    HWND popup = GetLastActivePopup(first);
    if (popup != nullptr) {
        BringWindowToTop(popup);
        SetForegroundWindow(popup);
        SetFocus(popup);
    }
}

// The command line "/s /i" exactly, without regard to case.
bool AsksForInteractive(const char* commandLine)
{
    return lstrcmpiA(commandLine, "/s /i") == 0;
}

void RunModeWindow(const char* commandLine)
{
    Application.Initialize();
    CreateModeWindow();
    if (Form_Saver_Main != nullptr && AsksForInteractive(commandLine))
        Form_Saver_Main->Interactive = 1;
    if (AppMan != nullptr)
        Application.SetTitle(AppMan->Title);
    else if (Form_Saver_Main != nullptr)
        Form_Saver_Main->FailPlayback("Error initializing screensaver.");
    Application.Run();
    EndRunMode();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    try {
        AppMan = new cAppMan();
    } catch (...) {
        AppMan = nullptr;
    }
    BeginRunMode(commandLine);
    if (AppMan == nullptr && RunMode != rmSaver)
        return 0;

    std::string guardName = std::string(ProductName) + commandLine;
    HANDLE guard = CreateMutexA(nullptr, TRUE, guardName.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        if (guard != nullptr)
            CloseHandle(guard);
        if (AppMan != nullptr) {
            ActivateFirstInstance();
            delete AppMan;
            AppMan = nullptr;
        }
        return 0;
    }

    try {
        RunModeWindow(commandLine);
    } catch (const Exception& error) {
        EndRunMode();
        Application.ShowException(error);
    } catch (const std::exception& error) {
        EndRunMode();
        ShowMessage(error.what());
    } catch (...) {
        EndRunMode();
        ShowMessage("Error: unknown exception.");
    }

    Application.DestroyForms();
    if (guard != nullptr)
        CloseHandle(guard);
    delete AppMan;
    AppMan = nullptr;
    return 0;
}
