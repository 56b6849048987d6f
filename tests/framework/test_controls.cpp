#include <windows.h>

#include <gtest/gtest.h>

#include "framework/application.h"
#include "framework/controls.h"
#include "tests/framework/message_pump.h"

namespace {

const sFormTable DialogForm = {
    "TForm_ControlsTest", bsDialog, biSystemMenu, clBtnFace, "MS Sans Serif", -11, poScreenCenter,
    0, 0, 320, 240, "Controls test",
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        Form = Application.CreateForm<TForm>(DialogForm);
        Form->Show();
    }
    void TearDown() override { Application.DestroyForms(); }

    // Lets the application's loop handle a key typed into window.
    void Type(HWND window, WPARAM key)
    {
        MSG message = {window, WM_KEYDOWN, key, 0, 0, {0, 0}};
        Application.ProcessMessage(message);
    }

    TForm* Form = nullptr;
};

}  // namespace

TEST_F(Controls, ButtonsClickAndAnswerEnterAndEscape)
{
    TButton ok(*Form, {150, 200, 75, 25}, "OK", true, false);
    TButton cancel(*Form, {235, 200, 75, 25}, "Cancel", false, true);
    TCheckBox box(*Form, {10, 10, 100, 20}, "Sound");
    int okClicks = 0, cancelClicks = 0;
    ok.OnClick = [&] { ++okClicks; };
    cancel.OnClick = [&] { ++cancelClicks; };

    SendMessageA(ok.Handle, BM_CLICK, 0, 0);
    EXPECT_EQ(okClicks, 1);
    Type(box.Handle, VK_RETURN);
    EXPECT_EQ(okClicks, 2);
    Type(box.Handle, VK_ESCAPE);
    EXPECT_EQ(cancelClicks, 1);
    Type(box.Handle, VK_SPACE);  // other keys go to the control
    EXPECT_EQ(okClicks + cancelClicks, 3);

    ok.SetEnabled(false);
    Type(box.Handle, VK_RETURN);
    EXPECT_EQ(okClicks, 2);
}

TEST_F(Controls, CheckBoxesAndRadioGroupsKeepTheirChoice)
{
    TCheckBox box(*Form, {10, 10, 100, 20}, "Music");
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    SendMessageA(box.Handle, BM_CLICK, 0, 0);
    EXPECT_FALSE(box.Checked());

    TRadioGroup group(*Form, {10, 40, 150, 90}, "Sound", {"&Always", "Onc&e", "&Never"});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(group.Items.size(), 3u);
}

TEST_F(Controls, LabelsAreClickableAndCarryTagAndCursor)
{
    TLabel label(*Form, {10, 10, 120, 16}, "Home page");
    label.Tag = 3;
    label.Cursor = crHandPoint;
    int clicked = -1;
    label.OnClick = [&] { clicked = label.Tag; };
    SendMessageA(Form->Handle, WM_COMMAND, MAKEWPARAM(0, STN_CLICKED), reinterpret_cast<LPARAM>(label.Handle));
    EXPECT_EQ(clicked, 3);
    EXPECT_EQ(SendMessageA(Form->Handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(label.Handle),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));

    char text[32];
    GetWindowTextA(label.Handle, text, sizeof text);
    EXPECT_STREQ(text, "Home page");
    label.SetCaption("Shop");
    GetWindowTextA(label.Handle, text, sizeof text);
    EXPECT_STREQ(text, "Shop");
}

TEST_F(Controls, PanelsAndBoundsFollowTheDesign)
{
    TPanel panel(*Form, {0, 0, 320, 100});
    RECT bounds;
    GetClientRect(Form->Handle, &bounds);
    EXPECT_EQ(bounds.right, TForm::Scaled(320));
    EXPECT_EQ(bounds.bottom, TForm::Scaled(240));
    panel.SetBounds(0, 0, 200, 50);
    GetWindowRect(panel.Handle, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, TForm::Scaled(200));
    panel.SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(panel.Handle));
}
