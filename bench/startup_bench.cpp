// Start-up speed of the screen saver: the time from starting "demo.scr /s"
// until the first movie frame is on the screen, against the time a bare
// Win32 program takes to show one full-screen window, in one run. Both are
// found beside this program; the screen's centre tells when each is up.
// The saver's own (black) window is timed too: the first movie starts a
// fixed 100 ms after the window's message loop runs.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Beside(const char* name)
{
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, sizeof self);
    std::string path(self, length);
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

COLORREF CentreColor()
{
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
    ReleaseDC(nullptr, screen);
    return color;
}

struct sTimes {
    double Window = -1;   // a window of the program covers the centre
    double Picture = -1;  // the centre shows a new colour other than black
};

// Whether a window of process covers the screen's centre.
bool CoversCentre(DWORD process)
{
    HWND window = WindowFromPoint({GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2});
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return window != nullptr && owner == process;
}

// Starts the program and measures, in milliseconds, until its window covers
// the screen's centre and until the centre shows its picture (not black, the
// saver's empty window); -1 for what did not happen within 30 s. The program
// is ended afterwards.
sTimes TimeToPicture(const std::string& program, const char* arguments)
{
    COLORREF before = CentreColor();
    std::string line = "\"" + program + "\" " + arguments;
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    auto start = std::chrono::steady_clock::now();
    sTimes times;
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return times;
    for (;;) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        COLORREF now = CentreColor();
        if (times.Window < 0 && CoversCentre(process.dwProcessId))
            times.Window = ms;
        if (now != before && now != RGB(0, 0, 0)) {
            times.Picture = ms;
            break;
        }
        if (ms > 30000)
            break;
        Sleep(5);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    Sleep(500);
    return times;
}

}  // namespace

int main()
{
    const int Rounds = 3;
    for (int round = 1; round <= Rounds; ++round) {
        sTimes bare = TimeToPicture(Beside("bare_window.exe"), "");
        sTimes saver = TimeToPicture(Beside("demo.scr"), "/s");
        printf("round %d: bare program window %.0f ms, painted %.0f ms; demo.scr window %.0f ms, first movie frame "
               "%.0f ms",
               round, bare.Window, bare.Picture, saver.Window, saver.Picture);
        if (bare.Picture > 0 && saver.Picture > 0)
            printf(" (%.2f times the bare program)", saver.Picture / bare.Picture);
        printf("\n");
    }
    return 0;
}
