#pragma once
// The controls the program's dialogs use: panel, button, check box, radio
// group and label. Each is a standard Windows child control of its form,
// laid out in pixels at 96 DPI.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/screen.h"

class TForm;

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    void SetCaption(const std::string& caption);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    // Position and size in design pixels.
    void SetBounds(int left, int top, int width, int height);

    HWND Handle = nullptr;
    std::function<void()> OnClick;

protected:
    TControl(TForm& owner, const char* windowClass, DWORD style, const std::string& caption, RECT bounds);

    // A notification from the control (WM_COMMAND's code).
    virtual void Command(WORD code);

    TForm& Owner;

private:
    friend class TForm;
};

class TPanel : public TControl {
public:
    TPanel(TForm& owner, RECT bounds, const std::string& caption = "");
};

class TButton : public TControl {
public:
    // A default button answers Enter, a cancel button Escape.
    TButton(TForm& owner, RECT bounds, const std::string& caption, bool isDefault = false, bool isCancel = false);
    void Click();

    const bool Default;
    const bool Cancel;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TForm& owner, RECT bounds, const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

class TRadioGroup : public TControl {
public:
    TRadioGroup(TForm& owner, RECT bounds, const std::string& caption, const std::vector<std::string>& items);
    ~TRadioGroup() override;

    // The chosen item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    const std::vector<std::string> Items;

private:
    std::vector<HWND> Buttons;
};

class TLabel : public TControl {
public:
    // A transparent text that can be clicked.
    TLabel(TForm& owner, RECT bounds, const std::string& caption);

    TCursor Cursor = crDefault;
    int Tag = 0;

protected:
    void Command(WORD code) override;
};
