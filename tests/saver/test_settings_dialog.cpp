#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/error_text.h"
#include "tests/saver/message_box_closer.h"
#include "tests/saver/settings_dialog_fixture.h"
#include "tests/saver/test_browser.h"

namespace {

std::string TextOf(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

RECT BoundsIn(HWND window, HWND parent)
{
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A point of the paint box in screen coordinates.
POINT OnLogo(const TForm_SaverSettings& dialog, int x, int y)
{
    RECT box = dialog.PaintBox_Logo.BoundsRect();
    POINT point = {box.left + x, box.top + y};
    ClientToScreen(dialog.Panel_Logo.Handle, &point);
    return point;
}

}  // namespace

TEST_F(SettingsDialogTest, ThePaintBoxTakesTheLogosSizeWithinTheLeastDialogSize)
{
    struct sCase {
        int LogoWidth, LogoHeight;
        int Width, Height;              // the dialog's outer size; 0: not checked
        int ClientWidth, ClientHeight;  // 0: not checked
    };
    // The designed client area is 520 x 220 with a paint box of 400 x 210.
    const sCase cases[] = {
        {500, 300, 0, 0, 620, 310},
        {40, 30, 200, 240, 0, 0},
        {0, 0, 400, 240, 0, 0},  // no logo
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.LogoWidth) + " x " + std::to_string(c.LogoHeight));
        TForm_SaverSettings& dialog = Open({true, {}, c.LogoWidth, c.LogoHeight});
        if (c.Width != 0) {
            EXPECT_EQ(dialog.Width(), c.Width);
            EXPECT_EQ(dialog.Height(), c.Height);
        } else {
            EXPECT_EQ(dialog.ClientWidth(), c.ClientWidth);
            EXPECT_EQ(dialog.ClientHeight(), c.ClientHeight);
            EXPECT_EQ(dialog.PaintBox_Logo.ClientWidth(), c.LogoWidth);
            EXPECT_EQ(dialog.PaintBox_Logo.ClientHeight(), c.LogoHeight);
        }
        RECT options = BoundsIn(dialog.Panel_Options.Handle, dialog.Handle);
        EXPECT_EQ(options.right, dialog.ClientWidth());
        EXPECT_EQ(options.right - options.left, 110);

        // The logo at the paint box's corner, or the box filled with its brush.
        bool hasLogo = c.LogoWidth > 0;
        COLORREF expected = hasLogo ? LogoColor : GetSysColor(COLOR_BTNFACE);
        int right = (hasLogo ? c.LogoWidth : dialog.PaintBox_Logo.ClientWidth()) - 1;
        int bottom = (hasLogo ? c.LogoHeight : dialog.PaintBox_Logo.ClientHeight()) - 1;
        EXPECT_TRUE(RunUntil([&] { return ScreenPixel(OnLogo(dialog, 0, 0)) == expected; }));
        EXPECT_EQ(ScreenPixel(OnLogo(dialog, right, bottom)), expected);
        EXPECT_EQ(ScreenPixel(OnLogo(dialog, -1, -1)), GetSysColor(COLOR_BTNFACE));
        TearDown();
    }
}

TEST_F(SettingsDialogTest, ALogoBeyondTheWorkAreaLeavesTheDialogAndItsButtonsOnIt)
{
    RECT area = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    const int areaWidth = area.right - area.left;
    // A header that claims 100,000 x 100,000 pixels, without their data.
    sTestBmp claimed;
    claimed.Width = claimed.Height = 100000;
    const struct {
        const char* Name;
        sDialogPackage Package;
        bool Decoded;
        int Width, Height;  // the dialog's outer size; 0: the work area's
    } cases[] = {
        {"a logo wider than the work area", {true, {}, areaWidth + 100, 100}, true, 0, 240},
        {"a header of 100000 x 100000", {true, {}, 0, 0, soSoundAndMusic, BmpFile(claimed)}, false, 400, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm_SaverSettings& dialog = Open(c.Package);
        EXPECT_EQ(dialog.Logo.Pixels != nullptr, c.Decoded);
        EXPECT_EQ(dialog.Width(), c.Width != 0 ? c.Width : areaWidth);
        EXPECT_EQ(dialog.Height(), c.Height);
        for (HWND window : {dialog.Handle, dialog.Button_OK.Handle, dialog.Button_Cancel.Handle}) {
            RECT bounds = {};
            GetWindowRect(window, &bounds);
            EXPECT_TRUE(bounds.left >= area.left && bounds.top >= area.top && bounds.right <= area.right &&
                        bounds.bottom <= area.bottom)
                << bounds.left << "," << bounds.top << " " << bounds.right << "," << bounds.bottom;
        }
        // A logo that cannot be decoded leaves the paint box to its brush.
        COLORREF corner = c.Decoded ? LogoColor : GetSysColor(COLOR_BTNFACE);
        EXPECT_TRUE(RunUntil([&] { return ScreenPixel(OnLogo(dialog, 0, 0)) == corner; }));
        TearDown();
    }
}

TEST_F(SettingsDialogTest, TheSoundOptionsShowTheirControls)
{
    struct sCase {
        uint8_t Options;
        bool Sound, Music, ThreeWay;
    };
    const sCase cases[] = {
        {soNone, false, false, false},      {soSound, true, false, false}, {soSoundAndMusic, true, true, false},
        {soThreeWay, false, false, true},   {7, true, true, false},  // as designed
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Options));
        StoreChoices(1, 0, 1);
        TForm_SaverSettings& dialog = Open({true, {}, 0, 0, c.Options});
        EXPECT_EQ(dialog.SoundOptions, c.Options);
        const std::pair<const TControl*, bool> shown[] = {
            {&dialog.CheckBox_Sound, c.Sound},
            {&dialog.CheckBox_Music, c.Music},
            {&dialog.RadioGroup_ThreeWaySound, c.ThreeWay},
        };
        for (const auto& [control, expected] : shown) {
            EXPECT_EQ(control->Visible(), expected);
            EXPECT_EQ(control->Enabled(), expected);
        }
        EXPECT_TRUE(dialog.CheckBox_Sound.Checked());
        EXPECT_FALSE(dialog.CheckBox_Music.Checked());
        EXPECT_EQ(dialog.RadioGroup_ThreeWaySound.ItemIndex(), 1);
        int designedTop = c.Options == soThreeWay ? 72 : 108;
        EXPECT_EQ(dialog.RadioGroup_ThreeWaySound.BoundsRect().top, designedTop);
        EXPECT_EQ(dialog.CheckBox_Sound.BoundsRect().top, 72);
        TearDown();
    }
}

TEST_F(SettingsDialogTest, OkStoresTheShownControlsAndTheHiddenOnesAsLoaded)
{
    struct sCase {
        uint8_t Options;
        std::function<std::vector<HWND>(TForm_SaverSettings&)> Clicks;
        sStoredChoices Expected;
    };
    const sCase cases[] = {
        {soNone, [](TForm_SaverSettings&) { return std::vector<HWND>{}; }, {0, 1, 2}},
        {soSound, [](TForm_SaverSettings& d) { return std::vector<HWND>{d.CheckBox_Sound.Handle}; }, {1, 1, 2}},
        {soSoundAndMusic,
         [](TForm_SaverSettings& d) { return std::vector<HWND>{d.CheckBox_Sound.Handle, d.CheckBox_Music.Handle}; },
         {1, 0, 2}},
        {soThreeWay,
         [](TForm_SaverSettings& d) { return std::vector<HWND>{d.RadioGroup_ThreeWaySound.Buttons()[0]}; },
         {0, 1, 0}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Options));
        StoreChoices(0, 1, 2);
        TForm_SaverSettings& dialog = Open({true, {}, 0, 0, c.Options});
        for (HWND control : c.Clicks(dialog)) {
            LRESULT before = SendMessageA(control, BM_GETCHECK, 0, 0);
            Click(control);
            EXPECT_TRUE(RunUntil([&] { return SendMessageA(control, BM_GETCHECK, 0, 0) != before; }));
        }
        Click(dialog.Button_OK.Handle);
        EXPECT_TRUE(RunUntil([&] { return Closed(); }));
        EXPECT_EQ(StoredChoices(), c.Expected);
        TearDown();
    }
}

TEST_F(SettingsDialogTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    const std::pair<const char*, std::function<void(TForm_SaverSettings&)>> ways[] = {
        {"Cancel", [](TForm_SaverSettings& d) { Click(d.Button_Cancel.Handle); }},
        {"Escape", [](TForm_SaverSettings&) { PressKeys({VK_ESCAPE}); }},
        {"close box", [](TForm_SaverSettings& d) { PostMessageA(d.Handle, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        StoreChoices(1, 1, 0);
        TForm_SaverSettings& dialog = Open({true, {}, 0, 0, soSoundAndMusic});
        Click(dialog.CheckBox_Sound.Handle);
        Click(dialog.CheckBox_Music.Handle);
        EXPECT_TRUE(RunUntil([&] { return !dialog.CheckBox_Music.Checked(); }));
        close(dialog);
        EXPECT_TRUE(RunUntil([&] { return Closed(); }));
        EXPECT_FALSE(dialog.CheckBox_Sound.Checked());
        EXPECT_EQ(StoredChoices(), sStoredChoices(1, 1, 0));
        TearDown();
    }
}

TEST_F(SettingsDialogTest, EnterIsOkWhereverTheFocusIsButOnCancel)
{
    struct sCase {
        const char* Name;
        int Tabs;  // from OK
        bool Stores;
    };
    const sCase cases[] = {{"on OK", 0, true}, {"on Cancel", 1, false}, {"on Music", 3, true}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StoreChoices(1, 1, 0);
        TForm_SaverSettings& dialog = Open({true, {}, 0, 0, soSoundAndMusic});
        dialog.CheckBox_Sound.SetChecked(false);
        for (int i = 0; i < c.Tabs; ++i) {
            HWND from = GetFocus();
            PressKeys({VK_TAB});
            EXPECT_TRUE(RunUntil([&] { return GetFocus() != from; }));
        }
        PressKeys({VK_RETURN});
        EXPECT_TRUE(RunUntil([&] { return Closed(); }));
        EXPECT_EQ(StoredChoices(), c.Stores ? sStoredChoices(0, 1, 0) : sStoredChoices(1, 1, 0));
        TearDown();
    }
}

TEST_F(SettingsDialogTest, TabFollowsTheDesignedOrderOfTheShownControls)
{
    struct sCase {
        uint8_t Options;
        std::function<std::vector<HWND>(TForm_SaverSettings&)> Order;  // from OK round to OK
    };
    const sCase cases[] = {
        {soSoundAndMusic,
         [](TForm_SaverSettings& d) {
             return std::vector<HWND>{d.Button_Cancel.Handle, d.CheckBox_Sound.Handle, d.CheckBox_Music.Handle,
                                      d.Button_OK.Handle};
         }},
        {soThreeWay,
         [](TForm_SaverSettings& d) {
             return std::vector<HWND>{d.Button_Cancel.Handle, d.RadioGroup_ThreeWaySound.Buttons()[2],
                                      d.Button_OK.Handle};
         }},
        {soNone, [](TForm_SaverSettings& d) { return std::vector<HWND>{d.Button_Cancel.Handle, d.Button_OK.Handle}; }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Options));
        StoreChoices(1, 1, 2);
        TForm_SaverSettings& dialog = Open({true, {}, 0, 0, c.Options});
        std::vector<HWND> order = c.Order(dialog);
        for (HWND next : order) {
            PressKeys({VK_TAB});
            EXPECT_TRUE(RunUntil([&] { return GetFocus() == next; })) << "expected " << TextOf(next);
        }
        PressKeys({VK_SHIFT, VK_TAB});
        EXPECT_TRUE(RunUntil([&] { return GetFocus() == order[order.size() - 2]; }));
        TearDown();
    }
}

TEST_F(SettingsDialogTest, AcceleratorsClickTheirControls)
{
    struct sCase {
        const char* Name;
        uint8_t Options;
        WORD Key;
        std::function<bool(TForm_SaverSettings&)> Done;
    };
    // Sound is stored on and unchecked before the key.
    const sCase cases[] = {
        {"&Sound", soSoundAndMusic, 'S', [](TForm_SaverSettings& d) { return d.CheckBox_Sound.Checked(); }},
        {"&Music", soSoundAndMusic, 'M', [](TForm_SaverSettings& d) { return !d.CheckBox_Music.Checked(); }},
        {"&Always", soThreeWay, 'A',
         [](TForm_SaverSettings& d) { return d.RadioGroup_ThreeWaySound.ItemIndex() == 0; }},
        {"Onc&e", soThreeWay, 'E',
         [](TForm_SaverSettings& d) { return d.RadioGroup_ThreeWaySound.ItemIndex() == 1; }},
        {"the group's &Sound", soThreeWay, 'S',
         [](TForm_SaverSettings& d) { return GetFocus() == d.RadioGroup_ThreeWaySound.Buttons()[2]; }},
        {"&OK", soSoundAndMusic, 'O',
         [&](TForm_SaverSettings&) { return Closed() && StoredChoices() == sStoredChoices(0, 1, 2); }},
        {"&Cancel", soSoundAndMusic, 'C', [&](TForm_SaverSettings&) { return Closed(); }},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Name);
        StoreChoices(1, 1, 2);
        TForm_SaverSettings& dialog = Open({true, {}, 0, 0, c.Options});
        dialog.CheckBox_Sound.SetChecked(false);
        PressKeys({VK_MENU, c.Key});
        EXPECT_TRUE(RunUntil([&] { return c.Done(dialog); }));
        if (c.Key != 'O') {
            EXPECT_EQ(StoredChoices(), sStoredChoices(1, 1, 2));
        }
        TearDown();
    }
}

TEST_F(SettingsDialogTest, LinkAreasAreTransparentClickableLabelsOverTheLogo)
{
    cTestBrowser browser(cTestBrowser::Recording);
    const std::vector<sTestArea> areas = {
        {"Z:\\no\\such\\home.vmxnone", "Home page", 10, 10, 110, 30},
        {"", "Unused", 10, 50, 110, 70},
        {"Z:\\no\\such\\shop.vmxnone", "", 200, 100, 260, 150},
    };
    TForm_SaverSettings& dialog = Open({true, areas, 300, 200});
    EXPECT_EQ(TextOf(dialog.Handle), DialogCaption);
    EXPECT_EQ(dialog.LinkAddresses[0], areas[0].Link);
    EXPECT_EQ(dialog.LinkAddresses[1], "");

    std::vector<HWND> labels = LinkLabels();
    ASSERT_EQ(labels.size(), 2u);
    RECT box = dialog.PaintBox_Logo.BoundsRect();
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 5);
    const std::pair<size_t, size_t> shownAreas[] = {{0, 0}, {1, 2}};
    for (const auto& [label, area] : shownAreas) {
        const sTestArea& place = areas[area];
        EXPECT_EQ(TextOf(labels[label]), place.Label);
        EXPECT_TRUE(SameRect(BoundsIn(labels[label], dialog.Panel_Logo.Handle),
                             {box.left + place.Left, box.top + place.Top, box.left + place.Right,
                              box.top + place.Bottom}))
            << place.Label;
    }

    // Beside their text the labels show the logo.
    POINT homeCorner = OnLogo(dialog, 108, 28);
    EXPECT_TRUE(RunUntil([&] { return ScreenPixel(homeCorner) == LogoColor; }));
    EXPECT_EQ(ScreenPixel(OnLogo(dialog, 230, 125)), LogoColor);

    POINT shop = OnLogo(dialog, 230, 125);
    SetCursorPos(shop.x, shop.y);
    EXPECT_TRUE(RunUntil([] { return GetCursor() == LoadCursor(nullptr, IDC_HAND); }));
    ClickAt(shop);
    EXPECT_TRUE(RunUntil([&] { return browser.Started(); }, 30000)) << "no browser started";
    EXPECT_EQ(browser.CommandLine(), Quoted(browser.Program()) + " \"" + areas[2].Link + "\"");
    EXPECT_TRUE(dialog.Visible());
}

TEST_F(SettingsDialogTest, ALinkThatCannotBeOpenedShowsTheErrorBoxAndTheDialogStays)
{
    cTestBrowser browser(cTestBrowser::Missing);
    const std::string link = "Z:\\no\\such\\home.vmxnone";
    TForm_SaverSettings& dialog = Open({true, {{link, "Home page", 10, 10, 110, 30}}, 300, 200});
    cMessageBoxCloser closer(dialog.Handle);
    ClickAt(OnLogo(dialog, 20, 15));
    EXPECT_TRUE(RunUntil([&] { return closer.Closed(); }, 30000));
    ASSERT_TRUE(closer.Closed());
    EXPECT_EQ(closer.Title(), "Error");
    EXPECT_EQ(closer.Text(),
              "An error occurred while opening web site in default browser. Your computer may not be configured for "
              "Internet access. " +
                  ErrorText(ERROR_FILE_NOT_FOUND) + " " + link);
    EXPECT_TRUE(RunUntil([&] { return GetFocus() == dialog.Button_OK.Handle; }));
    EXPECT_TRUE(dialog.Visible());
}

TEST_F(SettingsDialogTest, WithoutSettingsObjectTheDialogKeepsItsDesign)
{
    sDialogPackage noSettings;
    noSettings.HasSettings = false;
    TForm_SaverSettings& dialog = Open(noSettings);
    EXPECT_EQ(TextOf(dialog.Handle), "Settings");
    EXPECT_TRUE(LinkLabels().empty());
    EXPECT_EQ(dialog.SoundOptions, soNone);
    const std::vector<const TControl*> soundControls = {&dialog.CheckBox_Sound, &dialog.CheckBox_Music,
                                                         &dialog.RadioGroup_ThreeWaySound};
    for (const TControl* control : soundControls)
        EXPECT_FALSE(control->Visible());
    EXPECT_EQ(dialog.Width(), 400);
    EXPECT_EQ(dialog.Height(), 240);
}
