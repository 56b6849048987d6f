// The whole program on a desktop of two monitors of different sizes, the
// second left of the primary and lower, in negative coordinates (the test
// runs under run_with_monitors, which makes that desktop).
#include <windows.h>

#include <vector>

#include "tests/e2e/whole_program.h"

namespace {

constexpr uint32_t Black = 0x000000, Yellow = 0xF0E020;

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list)
{
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    GetMonitorInfoA(monitor, &info);
    auto& monitors = *reinterpret_cast<std::vector<MONITORINFO>*>(list);
    // The primary first.
    monitors.insert((info.dwFlags & MONITORINFOF_PRIMARY) ? monitors.begin() : monitors.end(), info);
    return TRUE;
}

POINT CentreOf(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A window of the desktop that the saver must hide: yellow over a monitor.
class cDesktopWindow {
public:
    explicit cDesktopWindow(const RECT& bounds)
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hbrBackground = CreateSolidBrush(RGB(0xF0, 0xE0, 0x20));
        windowClass.lpszClassName = "MonitorTestDesktop";
        RegisterClassA(&windowClass);
        Handle = CreateWindowExA(WS_EX_NOACTIVATE, "MonitorTestDesktop", "", WS_POPUP | WS_VISIBLE, bounds.left,
                                 bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    }
    ~cDesktopWindow() { DestroyWindow(Handle); }
    cDesktopWindow(const cDesktopWindow&) = delete;
    cDesktopWindow& operator=(const cDesktopWindow&) = delete;

private:
    HWND Handle;
};

class TwoMonitors : public WholeProgram {
protected:
    void SetUp() override
    {
        EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&Monitors));
        ASSERT_EQ(Monitors.size(), 2u) << "the desktop of run_with_monitors";
        Primary = Monitors[0].rcMonitor;
        Other = Monitors[1].rcMonitor;
        ASSERT_LT(Other.left, 0) << "the other monitor lies left of the primary";
        Desktop = std::make_unique<cDesktopWindow>(Other);
        ASSERT_EQ(WaitForScreenColor({Yellow}, 5000, CentreOf(Other)), Yellow) << "the desktop shows";
    }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Velmorantix Tests\\E2E monitors"); }

    // Starts the saver of one red movie full screen and waits for the movie.
    std::unique_ptr<cSaverProcess> StartRedSaver()
    {
        auto process = Start(Build({Red}, "monitors"), "/s");
        EXPECT_EQ(WaitForScreenColor({Red}, 20000, CentreOf(Primary)), Red) << "the movie plays on the primary";
        return process;
    }

    std::vector<MONITORINFO> Monitors;
    RECT Primary = {}, Other = {};
    std::unique_ptr<cDesktopWindow> Desktop;
};

}  // namespace

TEST_F(TwoMonitors, TheOtherMonitorTurnsBlackAndAMoveOverItEndsTheSaver)
{
    POINT over = CentreOf(Other);
    SetCursorPos(over.x, over.y);
    auto process = StartRedSaver();
    EXPECT_EQ(WaitForScreenColor({Black}, 10000, over), Black) << std::hex << ScreenColor(over);
    SetCursorPos(over.x + 20, over.y);
    SetCursorPos(over.x + 40, over.y + 20);
    EXPECT_TRUE(process->WaitForEnd(15000));
    EXPECT_EQ(WaitForScreenColor({Yellow}, 5000, over), Yellow) << "the cover is gone";
    EXPECT_FALSE(MovieFilesLeft(1));
}

TEST_F(TwoMonitors, AClickOverTheOtherMonitorEndsTheSaver)
{
    POINT over = CentreOf(Other);
    SetCursorPos(over.x, over.y);
    auto process = StartRedSaver();
    ASSERT_EQ(WaitForScreenColor({Black}, 10000, over), Black);
    INPUT clicks[2] = {};
    for (INPUT& click : clicks)
        click.type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof clicks[0]);
    EXPECT_TRUE(process->WaitForEnd(15000));
}

TEST_F(TwoMonitors, TheSpanningSettingStretchesTheMovieOverBothMonitors)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Velmorantix Tests\\E2E monitors", 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    DWORD on = 1;
    RegSetValueExA(key, "SpanMonitors", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
    RegCloseKey(key);
    // The stage (4:3) fits the height of both monitors together, centred
    // on them: it reaches into the other monitor.
    POINT insideOther = {Other.right - (Other.right - Other.left) / 4, CentreOf(Other).y};
    SetCursorPos(CentreOf(Primary).x, CentreOf(Primary).y);
    auto process = StartRedSaver();
    EXPECT_EQ(WaitForScreenColor({Red}, 10000, insideOther), Red) << std::hex << ScreenColor(insideOther);
    PressKey('Q');
    EXPECT_TRUE(process->WaitForEnd(15000));
}
