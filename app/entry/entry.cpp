// The screen saver's entry: the application manager first, the run mode
// from the command line, one instance per command line, the window of the
// run mode and its message loop; the manager and the guard are released on
// every path, and the program always returns 0. A package that cannot be
// opened is reported full screen and in the settings mode.
#include <windows.h>

#include <cstring>
#include <exception>
#include <string>

#include "app/command_line.h"
#include "app/entry/mode_window.h"
#include "framework/application.h"
#include "framework/exception.h"
#include "pak/pak_index.h"
#include "saver/app_man.h"
#include "saver/saver_main_form.h"
#include "saver/saver_messages.h"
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

// The manager of the program's package; none when it cannot be built, with
// the reason in failure.
cAppMan* MakeAppMan(std::string& failure)
{
    try {
        return new cAppMan();
    } catch (const cNoPackageError&) {
        failure = StartupFailureMessage(true, nullptr);
    } catch (const std::exception& error) {
        failure = StartupFailureMessage(false, error.what());
    } catch (...) {
        failure = StartupFailureMessage(false, nullptr);
    }
    return nullptr;
}

// The command line "/s /i" exactly, without regard to case.
bool AsksForInteractive(const char* commandLine)
{
    return lstrcmpiA(commandLine, "/s /i") == 0;
}

// startupFailure: why there is no application manager.
void RunModeWindow(const char* commandLine, const std::string& startupFailure)
{
    Application.Initialize();
    CreateModeWindow();
    if (Form_Saver_Main != nullptr && AsksForInteractive(commandLine))
        Form_Saver_Main->Interactive = 1;
    if (AppMan != nullptr)
        Application.SetTitle(AppMan->Title);
    else if (Form_Saver_Main != nullptr)
        Form_Saver_Main->FailPlayback(startupFailure);
    Application.Run();
    EndRunMode();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    std::string startupFailure;
    AppMan = MakeAppMan(startupFailure);
    BeginRunMode(commandLine);
    if (AppMan == nullptr && RunMode == rmSettings) {
        // The settings have nothing to show: the user learns why.
        Application.SetTitle(ProductName);
        ShowMessage(startupFailure);
        return 0;
    }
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
        RunModeWindow(commandLine, startupFailure);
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
