#pragma once
// A screen saver process started by the test driver with a real command
// line. The driver ends every process it started: the object terminates
// its process when it is destroyed.
#include <windows.h>

#include <string>

class cSaverProcess {
public:
    // Starts program with the command-line text after its name, the
    // temporary-files folder of the child set to tempDir.
    cSaverProcess(const std::string& program, const std::string& arguments, const std::string& tempDir);
    ~cSaverProcess();
    cSaverProcess(const cSaverProcess&) = delete;
    cSaverProcess& operator=(const cSaverProcess&) = delete;

    bool Started() const { return Process != nullptr; }
    // Waits at most timeoutMs for the end; true when it has ended.
    bool WaitForEnd(DWORD timeoutMs);
    DWORD ExitCode() const;

private:
    HANDLE Process = nullptr;
};

// Waits up to timeoutMs, pumping this thread's messages, until done holds.
template <typename Condition>
bool WaitUntil(Condition done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(20);
    }
    return true;
}
