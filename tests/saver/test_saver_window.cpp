#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "saver/form_tables.h"
#include "saver/saver_cover.h"
#include "saver/saver_form.h"
#include "tests/framework/message_pump.h"

namespace {

// A saver window whose virtual operations answer as a test wants.
class TTestSaver : public TForm_Saver {
public:
    TTestSaver() : TForm_Saver(Form_Saver) {}

    int ConsumeMouseInput(UINT message) override
    {
        MouseAsked.push_back(message);
        return ConsumeMouse;
    }
    int ConsumeKeyInput(UINT message, WPARAM key) override
    {
        KeysAsked.push_back({message, key});
        return ConsumeKey;
    }
    void ErrorScrollFinished() override { ++Finished; }
    void Tick() { ErrorTimerTimer(); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageA(Handle, message, wParam, lParam);
    }
    bool Open() const { return Visible() && Closing == 0; }

    int ConsumeMouse = 0;
    int ConsumeKey = 0;
    std::vector<UINT> MouseAsked;
    std::vector<std::pair<UINT, WPARAM>> KeysAsked;
    int Finished = 0;
};

// The desktop's password settings, removed for the test and put back after.
class cNoSaverPassword {
public:
    cNoSaverPassword()
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Key,
                        nullptr);
        for (const char* name : {"ScreenSaveUsePassword", "ScreenSaverIsSecure"}) {
            BYTE data[64];
            DWORD size = sizeof data, type = 0;
            if (RegQueryValueExA(Key, name, nullptr, &type, data, &size) == ERROR_SUCCESS)
                Saved.push_back({name, type, std::string(reinterpret_cast<char*>(data), size)});
            RegDeleteValueA(Key, name);
        }
    }
    ~cNoSaverPassword()
    {
        RegDeleteValueA(Key, "ScreenSaveUsePassword");
        RegDeleteValueA(Key, "ScreenSaverIsSecure");
        for (const auto& value : Saved)
            RegSetValueExA(Key, value.Name, 0, value.Type, reinterpret_cast<const BYTE*>(value.Data.data()),
                           static_cast<DWORD>(value.Data.size()));
        RegCloseKey(Key);
    }
    void SetPassword() { RegSetValueExA(Key, "ScreenSaverIsSecure", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 2); }

private:
    struct sValue {
        const char* Name;
        DWORD Type;
        std::string Data;
    };
    HKEY Key = nullptr;
    std::vector<sValue> Saved;
};

class SaverWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        RunMode = rmSaver;
        ParentWindow = nullptr;
        SetCursorPos(200, 200);
    }
    void TearDown() override
    {
        Saver.reset();
        SetEnvironmentVariableA("VMX_STANDIN_PASSWORD", nullptr);
        SetDllDirectoryA(nullptr);
    }

    // Sets a password, checked by the stand-in password service (built for
    // the system helper tests), which answers as VMX_STANDIN_PASSWORD says:
    // at first it refuses.
    void UseStandinPassword()
    {
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, sizeof self);
        std::string folder = self;
        folder = folder.substr(0, folder.rfind('\\')) + "\\standins";
        ASSERT_TRUE(SetDllDirectoryA(folder.c_str()));
        SetEnvironmentVariableA("VMX_STANDIN_PASSWORD", "refuse");
        Desktop.SetPassword();
    }

    TTestSaver& Start()
    {
        Saver = std::make_unique<TTestSaver>();
        Saver->Show();
        PumpMessages(150);
        return *Saver;
    }

    // Moves the cursor as a mouse would and lets the window see it.
    void MoveCursorTo(int x, int y)
    {
        SetCursorPos(x, y);
        PumpMessages(80);
    }

    cNoSaverPassword Desktop;
    std::unique_ptr<TTestSaver> Saver;
};

}  // namespace

TEST_F(SaverWindow, CoversTheScreenOnTop)
{
    TTestSaver& saver = Start();
    RECT bounds;
    GetWindowRect(saver.Handle, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(bounds.bottom - bounds.top, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_TRUE(GetWindowLongA(saver.Handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(saver.MoveThreshold, 8);
    EXPECT_TRUE(saver.Open());
}

TEST_F(SaverWindow, MovesOfUpToEightPixelsAreTolerated)
{
    const struct {
        int dx, dy;
        bool closes;
    } cases[] = {{8, 0, false}, {0, 8, false}, {8, 8, false}, {-8, -8, false},
                 {9, 0, true},  {0, 9, true},  {-9, 0, true}, {0, -9, true}};
    for (const auto& c : cases) {
        SetCursorPos(200, 200);
        TTestSaver& saver = Start();
        MoveCursorTo(200 + c.dx, 200 + c.dy);
        EXPECT_EQ(!saver.Open(), c.closes) << c.dx << "," << c.dy;
    }
}

TEST_F(SaverWindow, ASlowDriftCloses)
{
    TTestSaver& saver = Start();
    for (int x = 203; x <= 212 && saver.Open(); x += 3)
        MoveCursorTo(x, 200);
    EXPECT_FALSE(saver.Open());
}

TEST_F(SaverWindow, AMoveMessageWithoutMovementIsIgnored)
{
    TTestSaver& saver = Start();
    saver.Send(WM_MOUSEMOVE, 0, MAKELPARAM(200, 200));
    EXPECT_TRUE(saver.Open());
    EXPECT_TRUE(saver.MouseAsked.empty());
}

TEST_F(SaverWindow, ConsumedMovesAreMeasuredFromTheNewPosition)
{
    TTestSaver& saver = Start();
    saver.ConsumeMouse = 1;
    MoveCursorTo(220, 200);
    EXPECT_TRUE(saver.Open());
    ASSERT_FALSE(saver.MouseAsked.empty());
    EXPECT_EQ(saver.MouseAsked.back(), static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(saver.LastCursorPos.x, 220);
}

TEST_F(SaverWindow, KeysAndButtonsCloseUnlessConsumed)
{
    TTestSaver& saver = Start();
    saver.ConsumeKey = 1;
    saver.ConsumeMouse = 1;
    EXPECT_EQ(saver.Send(WM_KEYDOWN, VK_SPACE), 0);
    EXPECT_EQ(saver.Send(WM_LBUTTONDOWN), 0);
    EXPECT_TRUE(saver.Open());
    ASSERT_EQ(saver.KeysAsked.size(), 1u);
    EXPECT_EQ(saver.KeysAsked[0].second, static_cast<WPARAM>(VK_SPACE));
    saver.Send(WM_KEYUP, VK_SPACE);
    saver.Send(WM_CHAR, 'x');
    saver.Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 120));
    EXPECT_TRUE(saver.Open());

    saver.ConsumeKey = 0;
    saver.Send(WM_SYSKEYDOWN, VK_MENU);
    EXPECT_FALSE(saver.Open());

    TTestSaver& second = Start();
    second.Send(WM_RBUTTONDOWN);
    EXPECT_FALSE(second.Open());
    EXPECT_EQ(second.MouseAsked.back(), static_cast<UINT>(WM_RBUTTONDOWN));
}

TEST_F(SaverWindow, ARealKeyPressCloses)
{
    TTestSaver& saver = Start();
    SetForegroundWindow(saver.Handle);
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = 'A';
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
    PumpMessages(150);
    EXPECT_FALSE(saver.Open());
}

TEST_F(SaverWindow, WithAPasswordKeysAreNotOfferedForConsumption)
{
    Desktop.SetPassword();
    TTestSaver& saver = Start();
    EXPECT_EQ(saver.PasswordRequired, 1);
    saver.ConsumeKey = 1;
    saver.Send(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(saver.KeysAsked.empty());
    // Without the password services the password counts as given.
    EXPECT_FALSE(saver.Open());
}

TEST_F(SaverWindow, ARefusedPasswordKeepsTheSaverWatchingFromTheNewPosition)
{
    UseStandinPassword();
    TTestSaver& saver = Start();
    MoveCursorTo(230, 200);
    EXPECT_TRUE(saver.Open());
    EXPECT_EQ(saver.InputSuspended, 0);
    EXPECT_EQ(saver.LastCursorPos.x, 230);
    MoveCursorTo(236, 200);
    EXPECT_TRUE(saver.Open());

    SetEnvironmentVariableA("VMX_STANDIN_PASSWORD", "accept");
    MoveCursorTo(250, 200);
    EXPECT_FALSE(saver.Open());
}

TEST_F(SaverWindow, InputOverACoverMeetsTheSaversRulesPasswordIncluded)
{
    UseStandinPassword();
    TTestSaver& saver = Start();
    saver.Covers.push_back(std::make_unique<TForm_SaverCover>(saver, sScreenRect{0, 0, 120, 90}));
    saver.ShowCovers(true);
    HWND cover = saver.Covers[0]->Handle;
    RECT bounds;
    GetWindowRect(cover, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 120);
    EXPECT_TRUE(GetWindowLongA(cover, GWL_EXSTYLE) & WS_EX_TOPMOST);

    EXPECT_EQ(SendMessageA(cover, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    SendMessageA(cover, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);  // the saver's own window answers these
    EXPECT_TRUE(saver.Open());
    SendMessageA(cover, WM_LBUTTONDOWN, 0, 0);
    EXPECT_TRUE(saver.Open()) << "the password was refused";
    EXPECT_TRUE(IsWindowVisible(cover));

    SetEnvironmentVariableA("VMX_STANDIN_PASSWORD", "accept");
    SendMessageA(cover, WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(saver.Open());
    EXPECT_FALSE(IsWindowVisible(cover)) << "the covers go with the saver";
}

TEST_F(SaverWindow, SystemCommandsAndPowerMessages)
{
    TTestSaver& saver = Start();
    EXPECT_EQ(saver.Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    EXPECT_EQ(saver.Send(WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_EQ(saver.Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(saver.Handle), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 0);
    EXPECT_EQ(saver.Send(WM_NCACTIVATE, 0), 1);
    EXPECT_EQ(saver.Send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND), 1);
    EXPECT_TRUE(saver.Open());
    saver.Send(WM_POWERBROADCAST, PBT_APMSUSPEND);
    EXPECT_FALSE(saver.Open());
}

TEST_F(SaverWindow, OutsideTheFullScreenModeOnlyPowerMessagesCount)
{
    RunMode = rmSettings;
    TTestSaver& saver = Start();
    EXPECT_EQ(saver.Send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND), 1);
    saver.Send(WM_KEYDOWN, VK_SPACE);
    saver.Send(WM_LBUTTONDOWN);
    MoveCursorTo(300, 300);
    EXPECT_TRUE(saver.Open());
    EXPECT_TRUE(saver.KeysAsked.empty());
    EXPECT_TRUE(saver.MouseAsked.empty());
}

TEST_F(SaverWindow, APreviewLivesInsideItsParent)
{
    HWND parent = CreateWindowA("STATIC", "preview area", WS_POPUP | WS_VISIBLE, 50, 50, 152, 112, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    RunMode = rmPreview;
    ParentWindow = parent;
    TTestSaver& saver = Start();
    EXPECT_EQ(GetParent(saver.Handle), parent);
    EXPECT_FALSE(IsWindowEnabled(saver.Handle));
    RECT client;
    GetClientRect(saver.Handle, &client);
    EXPECT_EQ(client.right, 152);
    EXPECT_EQ(client.bottom, 112);
    EXPECT_EQ(saver.Send(WM_POWERBROADCAST, PBT_APMQUERYSUSPEND), 1);
    saver.Send(WM_KEYDOWN, VK_SPACE);
    EXPECT_TRUE(saver.Open());
    Saver.reset();
    DestroyWindow(parent);
}

TEST_F(SaverWindow, ErrorTextsAreComposedFromCaptionAndText)
{
    TTestSaver& saver = Start();
    const struct {
        const char* caption;
        const char* text;
        const char* shown;
    } cases[] = {{"Night", "Broken.", "Night: Broken."}, {"Night", nullptr, "Night"}, {"", "Broken.", "Broken."},
                 {"", nullptr, ""}};
    for (const auto& c : cases) {
        saver.ErrorCaption = c.caption;
        saver.ShowError(c.text);
        EXPECT_EQ(saver.ScrollText, c.shown);
    }
    EXPECT_EQ(saver.ErrorShown, 1);
    EXPECT_TRUE(saver.ErrorTimer.Enabled());
    EXPECT_EQ(saver.ErrorTimer.Interval(), 60u);
    saver.HideError();
    EXPECT_EQ(saver.ErrorShown, 0);
    EXPECT_FALSE(saver.ErrorTimer.Enabled());
}

TEST_F(SaverWindow, TheErrorLineScrollsTwoPixelsATickUntilItsEndHasPassed)
{
    TTestSaver& saver = Start();
    saver.HideError();
    saver.ScrollText = std::string(400, 'W') + " the end";  // wider than the screen
    ErrorScrollX = ErrorScrollUnset;
    saver.Tick();
    int width = saver.PaintBox_Main.ClientWidth();
    EXPECT_EQ(ErrorScrollX, width - 2);
    int textWidth = saver.PaintBox_Main.Canvas.TextWidth(saver.ScrollText);
    ASSERT_GT(textWidth, width);
    int ticks = 1;
    while (saver.Finished == 0 && ticks < 100000) {
        saver.Tick();
        ++ticks;
    }
    EXPECT_EQ(saver.Finished, 1);
    EXPECT_EQ(ErrorScrollX, width);
    // The pass ended on the first tick that took the text's end past the left edge.
    EXPECT_EQ(ticks, (width + textWidth) / 2 + 1);
}

TEST(SaverFiles, TheInitialisationFileLivesBesideTheProgram)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string expected = self;
    expected = expected.substr(0, expected.rfind('.')) + ".ini";
    char ini[MAX_PATH];
    ASSERT_TRUE(TForm_Saver::GetModuleFileWithExt(ini, sizeof ini, ".ini"));
    EXPECT_EQ(std::string(ini), expected);
    char tiny[8];
    EXPECT_FALSE(TForm_Saver::GetModuleFileWithExt(tiny, sizeof tiny, ".ini"));

    auto read = [&](const char* section, const char* key) {
        char value[64];
        GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, ini);
        return std::string(value);
    };
    TForm_Saver::WriteIniString("Launch", "Target", "http://example.com/");
    TForm_Saver::WriteIniString("Launch", "Time", "12");
    EXPECT_EQ(read("Launch", "Target"), "http://example.com/");
    TForm_Saver::WriteIniString("Launch", "Time", nullptr);
    EXPECT_EQ(read("Launch", "Time"), "(none)");
    EXPECT_EQ(read("Launch", "Target"), "http://example.com/");
    TForm_Saver::WriteIniString("Launch", nullptr, nullptr);
    EXPECT_EQ(read("Launch", "Target"), "(none)");
    DeleteFileA(ini);
}
