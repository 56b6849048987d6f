/*
 * Drives a real saver window into and out of interactive mode, in which the movie and not the
 * saver receives mouse and keyboard. The fixture's movie logs the last key it saw together with
 * its mode, which shows from outside what reached the player. The first test injects input through
 * the system; the others send messages to the window or set Interactive directly.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/saved_settings.h"
#include "tests/saver/saver_main_fixture.h"

namespace {

constexpr uint32_t MovieKey = 'K';

// Tells a loop that the program ended from one that the guard timer ended. It must be cleared
// before the loop runs.
bool LoopTimedOut = false;

void CALLBACK EndTheLoop(HWND, UINT, UINT_PTR, DWORD)
{
    LoopTimedOut = true;
    Application.Terminate();
}

class InteractiveMode : public SaverMainTest {
protected:
    // One movie that plays on and reports the key it saw and the mode.
    TForm_Saver_Main& StartKeyMovie(uint8_t keyAction = kaInteractive)
    {
        std::vector<sPackageMovie> movies = Movies(1);
        movies[0].Movie.QuitFrame = 0;
        movies[0].KeyAction = keyAction;
        movies[0].KeyCode = MovieKey;
        MakeSaver(movies);
        TForm_Saver_Main& saver = Start();
        // The report "0 0" means no key so far and not interactive. Waiting for it makes sure that
        // the movie is running before a test sends a key.
        EXPECT_TRUE(WaitForKeyReport("0 0"));
        return saver;
    }

    // Waits until the movie reports "<key code> <SS_Interactive>".
    bool WaitForKeyReport(const std::string& report, DWORD limitMs = 8000)
    {
        return WaitFor(
            [&] {
                std::vector<std::string> reports = Logged("command=key, args=");
                // Older reports stay in the log, so only the last one tells the current state.
                return !reports.empty() && reports.back() == report;
            },
            limitMs);
    }

    static void PressKey(WORD key)
    {
        // Injected input goes to the window with the keyboard focus, so the caller brings the
        // saver to the front first. Pumping messages afterwards lets the window handle both events
        // before the test looks at the result.
        INPUT keys[2] = {};
        keys[0].type = keys[1].type = INPUT_KEYBOARD;
        keys[0].ki.wVk = keys[1].ki.wVk = key;
        keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
        PumpMessages(150);
    }
};

}  // namespace

TEST_F(InteractiveMode, TheMovieKeyHandsTheMovieToTheViewerUntilTheScreenSaverTimeout)
{
    // The window leaves the topmost windows while interactive. Wine keeps
    // an owned window topmost whatever SetWindowPos asks, so that is not
    // checked here.
    cSavedSystemParameter timeout(SPI_GETSCREENSAVETIMEOUT, SPI_SETSCREENSAVETIMEOUT, 2);
    TForm_Saver_Main& saver = StartKeyMovie();
    SetForegroundWindow(saver.Handle);
    PumpMessages(100);
    PressKey(static_cast<WORD>(MovieKey));

    EXPECT_EQ(saver.Interactive, 1);
    EXPECT_TRUE(saver.Visible());
    ASSERT_NE(saver.Flash, nullptr);
    EXPECT_TRUE(saver.Flash->Enabled());
    EXPECT_TRUE(saver.Timer_Restart.Enabled());
    // The system keeps the timeout in seconds and the timer counts milliseconds, so the 2 set
    // above becomes 2000.
    EXPECT_EQ(saver.Timer_Restart.Interval(), 2000u);
    // The movie got the key that opened the mode.
    EXPECT_TRUE(WaitForKeyReport("75 1"));

    // Mouse and keys belong to the movie now.
    SetCursorPos(400, 400);
    PumpMessages(100);
    // The movie reports decimal key codes: 'K' came as 75, and 'A' comes as 65.
    PressKey('A');
    EXPECT_TRUE(saver.Visible());
    EXPECT_EQ(saver.Closing, 0);
    EXPECT_TRUE(WaitForKeyReport("65 1"));
    SetCursorPos(200, 200);

    // After the timeout the movie starts again, watched by the saver.
    ASSERT_TRUE(WaitForKeyReport("65 0", 10000));
    // The report "65 0" still carries the last key, but its second number shows that the mode is
    // over.
    EXPECT_EQ(saver.Interactive, 0);
    EXPECT_FALSE(saver.Timer_Restart.Enabled());
    ASSERT_NE(saver.Flash, nullptr);
    EXPECT_FALSE(saver.Flash->Enabled());
    // The same key that went to the movie a moment ago now ends the saver.
    SendMessageA(saver.Handle, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(saver.Closing, 1);
}

TEST_F(InteractiveMode, KeysOtherThanAPlainPressOfTheMovieKeyEndTheSaver)
{
    const struct {
        const char* what;
        uint8_t keyAction;
        bool errorShown;
        UINT message;
        WPARAM key;
        bool closes;
    } cases[] = {
        {"the movie key", kaInteractive, false, WM_KEYDOWN, MovieKey, false},
        {"while the error line shows", kaInteractive, true, WM_KEYDOWN, MovieKey, true},
        {"with Alt", kaInteractive, false, WM_SYSKEYDOWN, MovieKey, true},
        {"another key", kaInteractive, false, WM_KEYDOWN, 'J', true},
        {"a movie without key action", kaNone, false, WM_KEYDOWN, MovieKey, true},
        {"an unknown key action", 7, false, WM_KEYDOWN, MovieKey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new saver, as the one before has either closed or become interactive.
        NextRun();
        TForm_Saver_Main& saver = StartKeyMovie(c.keyAction);
        if (c.errorShown)
            saver.ShowError("shown");
        // Windows reports a key pressed with Alt as WM_SYSKEYDOWN, so the Alt case differs by its
        // message and not by its key.
        SendMessageA(saver.Handle, c.message, c.key, 0);
        EXPECT_EQ(saver.Closing == 1, c.closes);
        EXPECT_EQ(saver.Interactive == 1, !c.closes);
    }
}

TEST_F(InteractiveMode, MouseActivityIsIgnoredOnlyWhileInteractive)
{
    TForm_Saver_Main& saver = StartKeyMovie();
    EXPECT_EQ(saver.ConsumeMouseInput(WM_LBUTTONDOWN), 0);
    // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high
    // word; this value means a move over the client area. The saver answers it with no cursor
    // while it watches and with a visible one while interactive.
    LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    SendMessageA(saver.Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(saver.Handle), overClient);
    EXPECT_EQ(GetCursor(), nullptr);
    SendMessageA(saver.Handle, WM_KEYDOWN, MovieKey, 0);
    ASSERT_EQ(saver.Interactive, 1);
    EXPECT_EQ(saver.ConsumeMouseInput(WM_LBUTTONDOWN), 1);
    SendMessageA(saver.Handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    // Neither a click nor the system's request to start a screen saver may close or hide the
    // window in this mode.
    SendMessageA(saver.Handle, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    EXPECT_TRUE(saver.Visible());
    EXPECT_EQ(saver.Closing, 0);
    // The pointer shows.
    SendMessageA(saver.Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(saver.Handle), overClient);
    EXPECT_NE(GetCursor(), nullptr);
}

TEST_F(InteractiveMode, AStartInInteractiveModePlaysInteractiveWithoutEnd)
{
    MakeSaver(Movies(2));
    Saver = std::make_unique<TForm_Saver_Main>();
    // Set before Show, so that the first play already runs in this mode. Entered this way the mode
    // has no timeout, unlike after the movie key.
    Saver->Interactive = 1;
    Saver->Show();
    ASSERT_TRUE(WaitForReports(2));
    for (const std::string& report : Reports())
        EXPECT_EQ(ReportValue(report, "SS_Interactive"), "1") << report;
    EXPECT_FALSE(Saver->Timer_Restart.Enabled());
    // The reports come while a movie plays: the enabled control is the
    // current one or its successor.
    ASSERT_TRUE(WaitFor([&] { return Saver->Flash != nullptr; }));
    EXPECT_TRUE(Saver->Flash->Enabled());
}

TEST_F(InteractiveMode, AFailureWhileInteractiveEndsTheProgram)
{
    // The package asks for player version 9 while the player reports 8, so the first play fails.
    MakeSaver(Movies(1), 9);
    TForm_Saver_Main* saver = Application.CreateForm<TForm_Saver_Main>();
    saver->Interactive = 1;
    // Should the program not end, this ends the loop after a while.
    LoopTimedOut = false;
    // Without a window the timer gets an id of its own, which KillTimer needs later. The message
    // loop itself calls EndTheLoop, so the guard works only while that loop is running.
    UINT_PTR guard = SetTimer(nullptr, 0, 15000, EndTheLoop);
    Application.Run();
    KillTimer(nullptr, guard);
    EXPECT_FALSE(LoopTimedOut);
    EXPECT_EQ(saver->ErrorShown, 1);
    EXPECT_EQ(saver->Flash, nullptr);
}
