// Start-up speed of the screen saver: the time from starting "demo.scr /s"
// until the first movie frame is on the screen, against the time a bare
// Win32 program takes to show one full-screen window, in one run. Both are
// found beside this program; the screen's centre tells when each is up.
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

// Starts the program and returns the milliseconds until the screen's
// centre leaves the colour it had and is neither black (the saver's empty
// window) nor that colour; -1 after 30 s. The program is ended afterwards.
double TimeToPicture(const std::string& program, const char* arguments)
{
    COLORREF before = CentreColor();
    std::string line = "\"" + program + "\" " + arguments;
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    auto start = std::chrono::steady_clock::now();
    if (!CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    double elapsed = -1;
    for (;;) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        COLORREF now = CentreColor();
        if (now != before && now != RGB(0, 0, 0)) {
            elapsed = ms;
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
    return elapsed;
}

}  // namespace

int main()
{
    const int Rounds = 3;
    for (int round = 1; round <= Rounds; ++round) {
        double bare = TimeToPicture(Beside("bare_window.exe"), "");
        double saver = TimeToPicture(Beside("demo.scr"), "/s");
        printf("round %d: bare full-screen window %.0f ms, demo.scr first movie frame %.0f ms", round, bare, saver);
        if (bare > 0 && saver > 0)
            printf(" (%.2f times)", saver / bare);
        printf("\n");
    }
    return 0;
}
