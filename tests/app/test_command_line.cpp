#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"
#include "tests/common/saved_settings.h"

namespace {

BOOL ScreenSaverRunning()
{
    BOOL running = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVERRUNNING, 0, &running, 0);
    return running;
}

}  // namespace

TEST(CommandLine, WindowNumbersBecomeParentsOnlyForExistingWindows)
{
    HWND window = CreateWindowA("STATIC", "parent", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    std::string number = std::to_string(reinterpret_cast<intptr_t>(window));

    EXPECT_EQ(ParseCommandLine(("/p " + number).c_str()), rmPreview);
    EXPECT_EQ(ParentWindow, window);
    EXPECT_EQ(ParseCommandLine(("/a:" + number).c_str()), rmChangePassword);
    EXPECT_EQ(ParentWindow, window);
    EXPECT_EQ(ParseWindowHandle((":  " + number).c_str()), window);

    EXPECT_EQ(ParseCommandLine("/p 0"), rmPreview);
    EXPECT_EQ(ParentWindow, nullptr);
    DestroyWindow(window);
    EXPECT_EQ(ParseCommandLine(("/p " + number).c_str()), rmPreview);
    EXPECT_EQ(ParentWindow, nullptr);
    EXPECT_EQ(ParseWindowHandle("abc"), nullptr);
}

TEST(CommandLine, RemembersTheForegroundWindow)
{
    ParseCommandLine("/c");
    EXPECT_EQ(StartupForegroundWindow, GetForegroundWindow());
    EXPECT_EQ(RunMode, rmSettings);
    EXPECT_EQ(ParentWindow, nullptr);
}

TEST(CommandLine, OnlyTheFullScreenSaverSetsTheRunningFlag)
{
    // A screen saver ended from outside (killed) leaves the flag set.
    cSavedSystemParameter cleared(SPI_GETSCREENSAVERRUNNING, SPI_SETSCREENSAVERRUNNING, FALSE);
    BeginRunMode("/c");
    EXPECT_FALSE(ScreenSaverRunning());
    EndRunMode();

    BeginRunMode("/S");
    EXPECT_EQ(RunMode, rmSaver);
    EXPECT_TRUE(ScreenSaverRunning());
    EndRunMode();
    EXPECT_FALSE(ScreenSaverRunning());
}
