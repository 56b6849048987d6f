#include "framework/controls.h"

#include <algorithm>

#include "framework/form.h"

namespace {

RECT ScaledBounds(RECT bounds)
{
    return {TForm::Scaled(bounds.left), TForm::Scaled(bounds.top), TForm::Scaled(bounds.right),
            TForm::Scaled(bounds.bottom)};
}

HWND CreateChild(HWND parent, const char* windowClass, DWORD style, const std::string& caption, RECT bounds,
                 HFONT font)
{
    RECT scaled = ScaledBounds(bounds);
    HWND child = CreateWindowExA(0, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style, scaled.left,
                                 scaled.top, scaled.right, scaled.bottom, parent, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

}  // namespace

TControl::TControl(TForm& owner, const char* windowClass, DWORD style, const std::string& caption, RECT bounds)
    : Owner(owner)
{
    Handle = CreateChild(owner.Handle, windowClass, style, caption, bounds, owner.Font());
    Owner.Controls.push_back(this);
}

TControl::~TControl()
{
    Owner.Controls.erase(std::remove(Owner.Controls.begin(), Owner.Controls.end(), this), Owner.Controls.end());
    DestroyWindow(Handle);
}

void TControl::SetCaption(const std::string& caption)
{
    SetWindowTextA(Handle, caption.c_str());
}

void TControl::SetVisible(bool visible)
{
    ShowWindow(Handle, visible ? SW_SHOW : SW_HIDE);
}

void TControl::SetEnabled(bool enabled)
{
    EnableWindow(Handle, enabled ? TRUE : FALSE);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    RECT scaled = ScaledBounds({left, top, width, height});
    MoveWindow(Handle, scaled.left, scaled.top, scaled.right, scaled.bottom, TRUE);
}

void TControl::Command(WORD code)
{
    if (code == BN_CLICKED && OnClick)
        OnClick();
}

TPanel::TPanel(TForm& owner, RECT bounds, const std::string& caption)
    : TControl(owner, "STATIC", SS_CENTER | SS_CENTERIMAGE | WS_BORDER, caption, bounds)
{
}

TButton::TButton(TForm& owner, RECT bounds, const std::string& caption, bool isDefault, bool isCancel)
    : TControl(owner, "BUTTON", WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), caption, bounds),
      Default(isDefault), Cancel(isCancel)
{
}

void TButton::Click()
{
    if (OnClick)
        OnClick();
}

TCheckBox::TCheckBox(TForm& owner, RECT bounds, const std::string& caption)
    : TControl(owner, "BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, caption, bounds)
{
}

bool TCheckBox::Checked() const
{
    return SendMessageA(Handle, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked)
{
    SendMessageA(Handle, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

TRadioGroup::TRadioGroup(TForm& owner, RECT bounds, const std::string& caption,
                         const std::vector<std::string>& items)
    : TControl(owner, "BUTTON", BS_GROUPBOX, caption, bounds), Items(items)
{
    // The buttons share the group box's parent, one under the other.
    int rowHeight = items.empty() ? 0 : (bounds.bottom - 20) / static_cast<int>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        RECT button = {bounds.left + 8, bounds.top + 16 + static_cast<int>(i) * rowHeight, bounds.right - 16,
                       rowHeight};
        DWORD style = BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0);
        Buttons.push_back(CreateChild(owner.Handle, "BUTTON", style, items[i], button, owner.Font()));
    }
}

TRadioGroup::~TRadioGroup()
{
    for (HWND button : Buttons)
        DestroyWindow(button);
}

int TRadioGroup::ItemIndex() const
{
    for (size_t i = 0; i < Buttons.size(); ++i) {
        if (SendMessageA(Buttons[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    }
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    for (size_t i = 0; i < Buttons.size(); ++i)
        SendMessageA(Buttons[i], BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
}

TLabel::TLabel(TForm& owner, RECT bounds, const std::string& caption)
    : TControl(owner, "STATIC", SS_NOTIFY | SS_LEFT, caption, bounds)
{
}

void TLabel::Command(WORD code)
{
    if (code == STN_CLICKED && OnClick)
        OnClick();
}
