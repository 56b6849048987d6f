#include "app/command_line.h"

#include <cstdint>

#include "app/command_line_grammar.h"

namespace {

HWND WindowOfNumber(int64_t number)
{
    HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(number));
    return number != 0 && IsWindow(window) ? window : nullptr;
}

void SetScreenSaverRunning(BOOL running)
{
    BOOL previous = FALSE;
    SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running, &previous, 0);
}

}  // namespace

HWND ParseWindowHandle(const char* text)
{
    return WindowOfNumber(ParseWindowNumber(text));
}

eRunMode ParseCommandLine(const char* text)
{
    StartupForegroundWindow = GetForegroundWindow();
    sParsedCommandLine parsed = ParseCommandLineText(text);
    RunMode = parsed.Mode;
    ParentWindow = parsed.HasWindowNumber ? WindowOfNumber(parsed.WindowNumber) : nullptr;
    return RunMode;
}

void BeginRunMode(const char* text)
{
    if (ParseCommandLine(text) == rmSaver)
        SetScreenSaverRunning(TRUE);
}

void EndRunMode()
{
    if (RunMode == rmSaver)
        SetScreenSaverRunning(FALSE);
}
