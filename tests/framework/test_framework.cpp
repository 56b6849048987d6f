#include <windows.h>

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/paint_box.h"
#include "framework/screen.h"
#include "framework/timer.h"
#include "tests/framework/message_pump.h"

namespace {

const sFormTable TestForm = {
    "TForm_FrameworkTest", bsSingle, biSystemMenu, RGB(10, 20, 30), "MS Sans Serif", -11, poScreenCenter,
    300, 200, 0, 0, "Framework test",
};

class Framework : public ::testing::Test {
protected:
    void SetUp() override { Application.Initialize(); }
    void TearDown() override { Application.DestroyForms(); }
};

}  // namespace

TEST_F(Framework, TheApplicationWindowCarriesTheTitle)
{
    Application.SetTitle("Night Sky");
    EXPECT_EQ(FindWindowA("TApplication", "Night Sky"), Application.Handle);
    EXPECT_FALSE(IsWindowVisible(Application.Handle));
    Application.SetTitle("");
    EXPECT_EQ(FindWindowA("TApplication", "Night Sky"), nullptr);
}

TEST_F(Framework, RunWithoutFormsReturnsAtOnce)
{
    Application.Run();
    SUCCEED() << "Run returned";
}

TEST_F(Framework, TheFirstFormIsTheMainFormAndClosingItEndsRun)
{
    TForm* main = Application.CreateForm<TForm>(TestForm);
    TForm* second = Application.CreateForm<TForm>(TestForm);
    EXPECT_EQ(Application.MainForm(), main);
    int shown = 0;
    main->OnShow = [&] { ++shown; };
    TTimer closer(*main, 50);
    closer.OnTimer = [&] {
        second->Close();  // not the main form: Run goes on
        main->Close();
    };
    Application.Run();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(main->Visible());
}

TEST_F(Framework, CloseActionNoneKeepsTheFormOpen)
{
    TForm* form = Application.CreateForm<TForm>(TestForm);
    form->Show();
    TCloseAction answer = caNone;
    int asked = 0;
    form->OnClose = [&](TCloseAction& action) {
        ++asked;
        action = answer;
    };
    form->Close();
    EXPECT_TRUE(form->Visible());
    SendMessageA(form->Handle, WM_CLOSE, 0, 0);
    EXPECT_TRUE(form->Visible());
    answer = caHide;
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(asked, 3);
}

TEST_F(Framework, TimersFireOnWindowMessages)
{
    TForm* form = Application.CreateForm<TForm>(TestForm);
    TTimer timer(*form, 20, false);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    PumpMessages(100);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    PumpMessages(300);
    EXPECT_GE(ticks, 2);
    timer.SetEnabled(false);
    int stopped = ticks;
    PumpMessages(100);
    EXPECT_EQ(ticks, stopped);
}

TEST_F(Framework, CanResizeDecidesTheSize)
{
    TForm* form = Application.CreateForm<TForm>(TestForm);
    form->OnCanResize = [](int& width, int& height, bool& accept) {
        width = 123;
        height = 77;
        accept = true;
    };
    SetWindowPos(form->Handle, nullptr, 0, 0, 400, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT bounds;
    GetWindowRect(form->Handle, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 123);
    EXPECT_EQ(bounds.bottom - bounds.top, 77);

    form->OnCanResize = [](int&, int&, bool& accept) { accept = false; };
    SetWindowPos(form->Handle, nullptr, 0, 0, 400, 400, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(form->Handle, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 123);
}

TEST_F(Framework, PaintBoxesDrawOnTheirForm)
{
    TForm* form = Application.CreateForm<TForm>(TestForm);
    TPaintBox box(*form, alClient, RGB(0, 0, 255));
    int painted = 0;
    box.OnPaint = [&] {
        ++painted;
        box.Canvas.FillRect(box.ClientRect());
    };
    form->Show();
    PumpMessages(100);
    EXPECT_GE(painted, 1);
    EXPECT_EQ(box.ClientWidth(), form->ClientWidth());
    HDC dc = GetDC(form->Handle);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
    ReleaseDC(form->Handle, dc);

    box.Canvas.Brush.Color = RGB(0, 0, 0);
    box.Canvas.Font.Color = RGB(255, 255, 255);
    EXPECT_GT(box.Canvas.TextWidth("Wide text"), box.Canvas.TextWidth("W"));
    EXPECT_GT(box.Canvas.TextHeight("W"), 0);
    box.Canvas.TextOut(0, 0, "WWWW");
    dc = GetDC(form->Handle);
    bool sawText = false;
    for (int x = 0; x < box.Canvas.TextWidth("WWWW"); ++x)
        for (int y = 0; y < box.Canvas.TextHeight("W"); ++y)
            sawText = sawText || GetPixel(dc, x, y) == RGB(255, 255, 255);
    ReleaseDC(form->Handle, dc);
    EXPECT_TRUE(sawText);
}

TEST_F(Framework, TheScreenKnowsItsSizeAndCursor)
{
    EXPECT_EQ(Screen.Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(Screen.Height(), 0);
    Screen.SetCursor(crHandPoint);
    EXPECT_EQ(Screen.Cursor(), crHandPoint);
    Screen.SetCursor(crDefault);
    EXPECT_EQ(CursorHandle(crAppStart), LoadCursor(nullptr, IDC_APPSTARTING));
}

TEST_F(Framework, ACentredFormIsCentredInTheWorkArea)
{
    RECT area = {};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
    RECT screenArea = Screen.WorkArea();
    EXPECT_TRUE(EqualRect(&screenArea, &area));
    TForm* form = Application.CreateForm<TForm>(TestForm);
    form->SetSize(320, 180);
    form->Show();
    RECT bounds = {};
    GetWindowRect(form->Handle, &bounds);
    EXPECT_EQ(bounds.left, area.left + (area.right - area.left - 320) / 2);
    EXPECT_EQ(bounds.top, area.top + (area.bottom - area.top - 180) / 2);
}
