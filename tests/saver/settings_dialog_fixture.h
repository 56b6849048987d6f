#pragma once
// The settings dialog in the test process: a package made for the test is
// the program's package, the user's choices live under the test's own key,
// and the dialog runs in the application's message loop, driven by real
// mouse and key input.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "saver/app_man.h"
#include "saver/settings_form.h"
#include "saver/user_settings.h"
#include "tests/common/scratch_dir.h"
#include "tests/image/bmp_writer.h"
#include "tests/pak/media_package.h"

// The user's stored choices: Sound, Music, Sound3.
using sStoredChoices = std::tuple<int, int, int>;
// What StoredChoices gives for a value that is not stored.
constexpr int NotStored = -1000;

struct sDialogPackage {
    bool HasSettings = true;
    std::vector<sTestArea> Areas;
    int LogoWidth = 0;  // 0: no logo picture
    int LogoHeight = 0;
    uint8_t SoundOptions = soSoundAndMusic;
    std::string LogoBytes;  // the logo's file as stored; empty: a bitmap of LogoColor, LogoWidth × LogoHeight
};

// The logo is one colour throughout.
constexpr COLORREF LogoColor = RGB(0, 128, 255);
constexpr char DialogCaption[] = "Night Sky settings";

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TForm::Scaled(100), 100) << "the expected sizes are those at 96 DPI";
        Application.Initialize();
        Company = "VelmorantixTests" + std::to_string(GetCurrentProcessId());
        UserSettings = cUserSettings();
    }

    void TearDown() override
    {
        Application.DestroyForms();
        delete AppMan;
        AppMan = nullptr;
        RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + Company).c_str());
    }

    // The package becomes the application manager's package.
    void MakePackage(const sDialogPackage& package)
    {
        std::vector<sTestObject> objects = SaverObjects("Night Sky", Company);
        if (package.HasSettings) {
            bool hasLogo = package.LogoWidth > 0 || !package.LogoBytes.empty();
            objects = objects + SettingsObjects(DialogCaption, package.Areas, hasLogo ? LogoId : NoId,
                                                package.SoundOptions);
            if (hasLogo) {
                cTestTexts texts(300);
                objects = objects + PictureObjects(LogoId, 1, LogoDataId, texts);
                objects.push_back({PakTypes::ImageData, LogoDataId,
                                   package.LogoBytes.empty() ? LogoFile(package.LogoWidth, package.LogoHeight)
                                                             : package.LogoBytes});
            }
        }
        WriteWholeFile(Dir.File("night.scr"), BuildPackageImage(objects, "MZ"));
        AppMan = new cAppMan(Dir.File("night.scr").c_str());
    }

    void StoreChoices(int sound, int music, int sound3)
    {
        const std::pair<const char*, int> values[] = {{"Sound", sound}, {"Music", music}, {"Sound3", sound3}};
        for (const auto& [name, value] : values) {
            DWORD data = static_cast<DWORD>(value);
            ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, REG_DWORD, &data, sizeof data),
                      ERROR_SUCCESS);
        }
    }

    sStoredChoices StoredChoices() const
    {
        auto value = [&](const char* name) {
            DWORD data = 0, size = sizeof data;
            return RegGetValueA(HKEY_CURRENT_USER, SettingsKey().c_str(), name, RRF_RT_REG_DWORD, nullptr, &data,
                                &size) == ERROR_SUCCESS
                       ? static_cast<int>(data)
                       : NotStored;
        };
        return {value("Sound"), value("Music"), value("Sound3")};
    }

    // Where the user's choices are kept for the saver of the package.
    std::string SettingsKey() const { return "Software\\" + Company + "\\Night Sky"; }

    // Opens the dialog on the package and waits until it has the focus.
    TForm_SaverSettings& Open(const sDialogPackage& package)
    {
        MakePackage(package);
        Dialog = Application.CreateForm<TForm_SaverSettings>();
        Dialog->Show();
        SetForegroundWindow(Dialog->Handle);
        EXPECT_TRUE(RunUntil([&] { return GetFocus() == Dialog->Button_OK.Handle; })) << "the dialog has no focus";
        return *Dialog;
    }

    bool Closed() const { return !Dialog->Visible(); }

    // Lets the application's loop handle the messages until done says so,
    // at most limitMs; returns done's last answer.
    static bool RunUntil(const std::function<bool()>& done, DWORD limitMs = 5000)
    {
        ULONGLONG end = GetTickCount64() + limitMs;
        for (;;) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message != WM_QUIT)  // the dialog is the main form: closing it ends the loop
                    Application.ProcessMessage(message);
            }
            if (done())
                return true;
            if (GetTickCount64() >= end)
                return false;
            Sleep(5);
        }
    }

    // Presses the keys together, in order, and lets them go.
    static void PressKeys(std::initializer_list<WORD> keys)
    {
        std::vector<INPUT> input;
        for (WORD key : keys)
            input.push_back(KeyInput(key, 0));
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            input.push_back(KeyInput(*key, KEYEVENTF_KEYUP));
        SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    }

    static void ClickAt(POINT point)
    {
        SetCursorPos(point.x, point.y);
        INPUT clicks[2] = {};
        clicks[0].type = clicks[1].type = INPUT_MOUSE;
        clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, clicks, sizeof(INPUT));
    }

    static void Click(HWND window) { ClickAt(CentreOf(window)); }

    static POINT CentreOf(HWND window)
    {
        RECT bounds = {};
        GetWindowRect(window, &bounds);
        return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    }

    static COLORREF ScreenPixel(POINT point)
    {
        HDC screen = GetDC(nullptr);
        COLORREF color = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return color;
    }

    // The labels over the logo, in the order they were made.
    std::vector<HWND> LinkLabels() const
    {
        std::vector<HWND> labels;
        for (HWND child = GetWindow(Dialog->Panel_Logo.Handle, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT))
            labels.push_back(child);
        return labels;
    }

    static constexpr int32_t LogoId = 7;
    static constexpr int32_t LogoDataId = 70;

    cScratchDir Dir;
    std::string Company;
    TForm_SaverSettings* Dialog = nullptr;

private:
    static INPUT KeyInput(WORD key, DWORD flags)
    {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        return input;
    }

    // A 24-bit bitmap file of LogoColor.
    static std::string LogoFile(int width, int height)
    {
        return SolidBmpFile(width, height, GetRValue(LogoColor), GetGValue(LogoColor), GetBValue(LogoColor));
    }
};
