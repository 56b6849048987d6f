#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/player_control/flash_fixture.h"

namespace {

// A host window that records the input messages reaching it.
class TRecordingHost : public TForm {
public:
    TRecordingHost() : TForm(HostForm) {}

    bool Got(UINT message) const
    {
        for (UINT got : Messages) {
            if (got == message)
                return true;
        }
        return false;
    }

    std::vector<UINT> Messages;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEMOVE || message == WM_KEYDOWN || message == WM_KEYUP)
            Messages.push_back(message);
        return TForm::WndProc(message, wParam, lParam);
    }
};

// Script parts: Key.getCode() + " " + Key.isDown(code), and Mouse.hide()
// or Mouse.show() with its result dropped.
std::string KeyState(int code)
{
    return CallMethod(GetVar("Key"), "getCode", {}) + PushString(" ") + Op(0x47) +
           CallMethod(GetVar("Key"), "isDown", {PushInt(code)}) + Op(0x47);
}

std::string ShowMouse(bool show)
{
    return CallMethod(GetVar("Mouse"), show ? "show" : "hide", {}) + Op(0x17);
}

class ControlInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        Host = Application.CreateForm<TRecordingHost>();
        Host->Show();
        SetForegroundWindow(Host->Handle);
        Flash = std::make_unique<TShockwaveFlash>(Host->Handle);
        Flash->SetBounds(0, 0, Host->ClientWidth(), Host->ClientHeight());
        Flash->OnTrace = [this](const std::wstring& line) { Traces.push_back(line); };
        PumpUntil(Never, 100);
        Host->Messages.clear();
    }
    void TearDown() override
    {
        Flash.reset();
        Application.DestroyForms();
    }

    // Loads a two-frame movie whose every frame runs script.
    void LoadMovie(const std::string& script)
    {
        sTestMovie movie;
        movie.FrameRate = 30 << 8;
        movie.FrameCount = 2;
        movie.Tags = DoAction(script) + ShowFrame() + DoAction(script) + ShowFrame() + Tag(0, "");
        WriteWholeFile(Scratch.File("movie.swf"), MovieFile(movie));
        Flash->LoadMovie(0, WidePath(Scratch.File("movie.swf")));
    }

    // Pumps until the movie traces line (after what it traced so far).
    bool PumpUntilTraced(const std::wstring& line)
    {
        Traces.clear();
        return PumpUntil([&] { return !Traces.empty() && Traces.back() == line; });
    }

    // A point inside the control, in screen coordinates.
    POINT Inside(int x, int y) const
    {
        POINT point = {x, y};
        ClientToScreen(Host->Handle, &point);
        return point;
    }

    // Moves the mouse there as a real mouse does, and lets the windows see it.
    void MoveMouseTo(POINT point)
    {
        INPUT input = {};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
        PumpUntil(Never, 100);
    }

    // Presses (down) or releases a key as a real keyboard does.
    void Key(WORD key, bool down)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
        PumpUntil(Never, 50);
    }

    cScratchDir Scratch;
    TRecordingHost* Host = nullptr;
    std::unique_ptr<TShockwaveFlash> Flash;
    std::vector<std::wstring> Traces;
};

}  // namespace

TEST_F(ControlInput, TheMouseOverADisabledControlReachesTheParent)
{
    Flash->SetEnabled(false);
    EXPECT_FALSE(Flash->Enabled());
    EXPECT_EQ(WindowFromPoint(Inside(100, 100)), Host->Handle);
    MoveMouseTo(Inside(100, 100));
    MoveMouseTo(Inside(140, 120));
    EXPECT_TRUE(Host->Got(WM_MOUSEMOVE));

    // Enabled, the control takes the mouse itself.
    Flash->SetEnabled(true);
    EXPECT_TRUE(Flash->Enabled());
    EXPECT_EQ(WindowFromPoint(Inside(100, 100)), Flash->Handle);
    Host->Messages.clear();
    MoveMouseTo(Inside(100, 100));
    MoveMouseTo(Inside(60, 80));
    EXPECT_FALSE(Host->Got(WM_MOUSEMOVE));
}

TEST_F(ControlInput, KeysGoToTheMovieOfAFocusedControl)
{
    LoadMovie(Trace(KeyState('K')));
    ASSERT_TRUE(PumpUntilTraced(L"0 false"));
    Flash->SetFocus();
    ASSERT_EQ(GetFocus(), Flash->Handle);
    Key('K', true);
    EXPECT_TRUE(PumpUntilTraced(L"75 true"));
    Key('K', false);
    EXPECT_TRUE(PumpUntilTraced(L"75 false"));
    Key(VK_LEFT, true);
    Key(VK_LEFT, false);
    EXPECT_TRUE(PumpUntilTraced(L"37 false"));
    EXPECT_FALSE(Host->Got(WM_KEYDOWN));
}

TEST_F(ControlInput, AKeyHandedOverAsACharacterMessageReachesTheMovie)
{
    LoadMovie(Trace(KeyState('M')));
    ASSERT_TRUE(PumpUntilTraced(L"0 false"));
    // As the playback window does on entering interactive mode: the key code
    // as the character, no key data. Typed characters (with key data) add
    // nothing to the WM_KEYDOWN before them.
    SendMessageW(Flash->Handle, WM_CHAR, 'M', 0);
    EXPECT_TRUE(PumpUntilTraced(L"77 false"));
    SendMessageW(Flash->Handle, WM_CHAR, 'a', 1);
    EXPECT_TRUE(PumpUntilTraced(L"77 false"));
}

TEST_F(ControlInput, DisablingAFocusedControlGivesTheKeysToTheParent)
{
    LoadMovie(Trace(KeyState('K')));
    Flash->SetFocus();
    Flash->SetEnabled(false);
    EXPECT_EQ(GetFocus(), Host->Handle);
    Key('K', true);
    Key('K', false);
    EXPECT_TRUE(Host->Got(WM_KEYDOWN));
    EXPECT_TRUE(PumpUntilTraced(L"0 false"));  // the movie saw no key
}

TEST_F(ControlInput, AClickFocusesOnlyAnEnabledControl)
{
    // The playback window clicks the control before it sets Enabled.
    ::SetFocus(Host->Handle);
    Flash->SetEnabled(false);
    SendMessageW(Flash->Handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(GetFocus(), Host->Handle);
    Flash->SetEnabled(true);
    SendMessageW(Flash->Handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(GetFocus(), Flash->Handle);
}

TEST_F(ControlInput, ReleasingAFocusedControlGivesTheKeysToTheParent)
{
    Flash->SetFocus();
    Flash.reset();
    EXPECT_EQ(GetFocus(), Host->Handle);
    Key('K', true);
    Key('K', false);
    EXPECT_TRUE(Host->Got(WM_KEYDOWN));
}

TEST_F(ControlInput, TheMovieHidesAndShowsThePointerOverIt)
{
    // Frame 1 hides the pointer and stops; frame 2 shows it again.
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    MoveMouseTo(Inside(100, 100));
    sTestMovie movie;
    movie.FrameRate = 30 << 8;
    movie.FrameCount = 2;
    movie.Tags = DoAction(ShowMouse(false) + Op(0x07) + Trace(PushString("hidden"))) + ShowFrame() +
                 DoAction(ShowMouse(true) + Op(0x07) + Trace(PushString("shown"))) + ShowFrame() + Tag(0, "");
    WriteWholeFile(Scratch.File("mouse.swf"), MovieFile(movie));
    Flash->LoadMovie(0, WidePath(Scratch.File("mouse.swf")));
    ASSERT_TRUE(PumpUntilTraced(L"hidden"));
    EXPECT_EQ(GetCursor(), nullptr);
    LPARAM overClient = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    EXPECT_TRUE(SendMessageW(Flash->Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(Flash->Handle), overClient));
    EXPECT_EQ(GetCursor(), nullptr);

    Flash->Play();
    ASSERT_TRUE(PumpUntilTraced(L"shown"));
    EXPECT_EQ(GetCursor(), arrow);
    SendMessageW(Flash->Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(Flash->Handle), overClient);
    EXPECT_EQ(GetCursor(), arrow);
}
