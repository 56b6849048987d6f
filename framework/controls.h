#pragma once
// The controls the program's dialogs use: panel, button, check box, radio
// group and label. Each is a standard Windows child control on its form or
// on a panel of the form, laid out in pixels at 96 DPI. Controls are created
// in tab order.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/placement.h"
#include "framework/screen.h"

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    void SetCaption(const std::string& caption);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    bool Visible() const;
    bool Enabled() const;
    // Position and size in design pixels.
    void SetBounds(int left, int top, int width, int height);
    // Position and size in the parent's pixels; a rectangle turned inside
    // out gives an empty control.
    void SetBoundsRect(const RECT& bounds);
    RECT BoundsRect() const;

    HWND Handle = nullptr;
    std::function<void()> OnClick;
    const TParent Parent;
    const TAlign Align;

protected:
    TControl(TParent parent, const char* windowClass, DWORD style, const std::string& caption, RECT bounds,
             TAlign align = alNone, DWORD exStyle = 0);

    // The window class of controls that hold other windows (panels, radio
    // groups), registered under name.
    static const char* ContainerClass(const char* name);

    // A notification from the control (WM_COMMAND's code).
    virtual void Command(WORD code);
    // A notification from a window inside the control (a radio group's
    // buttons).
    virtual void PartCommand(HWND part, WORD code);

    TForm& Owner;

private:
    friend class TForm;
};

// A plain area that holds other controls; its border width keeps
// client-aligned children away from its edges.
class TPanel : public TControl {
public:
    TPanel(TParent parent, RECT bounds, TAlign align = alNone, int borderWidth = 0);

    const int BorderWidth;
};

class TButton : public TControl {
public:
    // A default button answers Enter, a cancel button Escape.
    TButton(TParent parent, RECT bounds, const std::string& caption, bool isDefault = false, bool isCancel = false);
    void Click();

    const bool Default;
    const bool Cancel;
};

class TCheckBox : public TControl {
public:
    TCheckBox(TParent parent, RECT bounds, const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
};

// A captioned frame of radio buttons, one under the other. Tab stops at
// the chosen button (the first when none is chosen); the arrow keys move
// the choice.
class TRadioGroup : public TControl {
public:
    TRadioGroup(TParent parent, RECT bounds, const std::string& caption, const std::vector<std::string>& items);

    // The chosen item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    const std::vector<std::string> Items;
    // The item buttons, in order.
    const std::vector<HWND>& Buttons() const { return ItemButtons; }

protected:
    void PartCommand(HWND part, WORD code) override;

private:
    void UpdateTabStop();

    std::vector<HWND> ItemButtons;
};

class TLabel : public TControl {
public:
    // A text on a transparent background that can be clicked; an empty text
    // leaves a clickable area that shows what lies under it.
    TLabel(TParent parent, RECT bounds, const std::string& caption);

    TCursor Cursor = crDefault;
    int Tag = 0;

protected:
    void Command(WORD code) override;
};
