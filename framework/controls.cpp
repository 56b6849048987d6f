#include "framework/controls.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/form.h"
#include "support/window_procedure.h"

namespace {

RECT ScaledBounds(RECT bounds)
{
    return {TForm::Scaled(bounds.left), TForm::Scaled(bounds.top), TForm::Scaled(bounds.right),
            TForm::Scaled(bounds.bottom)};
}

// A child window at bounds (left, top, width, height in design pixels).
HWND CreateChild(HWND parent, const char* windowClass, DWORD exStyle, DWORD style, const std::string& caption,
                 RECT bounds, HFONT font, void* creator = nullptr)
{
    RECT scaled = ScaledBounds(bounds);
    HWND child = CreateWindowExA(exStyle, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style, scaled.left,
                                 scaled.top, scaled.right, scaled.bottom, parent, nullptr, GetModuleHandleA(nullptr),
                                 creator);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

}  // namespace

TParent::TParent(TPanel& panel) : Owner(panel.Parent.Owner), Panel(&panel)
{
}

HWND TParent::Handle() const
{
    return Panel != nullptr ? Panel->Handle : Owner.Handle;
}

// Each control starts a group of its own, so that the arrow keys move only
// within a radio group.
TControl::TControl(TParent parent, const char* windowClass, DWORD style, const std::string& caption, RECT bounds,
                   TAlign align, DWORD exStyle)
    : Parent(parent), Align(align), Owner(parent.Owner)
{
    Handle = CreateChild(parent.Handle(), windowClass, exStyle, style | WS_GROUP, caption, bounds, Owner.Font(), this);
    Owner.Controls.push_back(this);
}

TControl::~TControl()
{
    Owner.Controls.erase(std::remove(Owner.Controls.begin(), Owner.Controls.end(), this), Owner.Controls.end());
    SetWindowLongPtrA(Handle, GWLP_USERDATA, 0);  // a container's messages no longer reach this control
    DestroyWindow(Handle);
}

const char* TControl::ContainerClass(const char* name)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = GuardedWindowProcedure<TControl, TForm::DispatchToContainer, ShowApplicationException>;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);  // fails harmlessly when the class exists
    return name;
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

bool TControl::Visible() const
{
    return (GetWindowLongA(Handle, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool TControl::Enabled() const
{
    return (GetWindowLongA(Handle, GWL_STYLE) & WS_DISABLED) == 0;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    RECT scaled = ScaledBounds({left, top, width, height});
    MoveWindow(Handle, scaled.left, scaled.top, scaled.right, scaled.bottom, TRUE);
}

void TControl::SetBoundsRect(const RECT& bounds)
{
    MoveWindow(Handle, bounds.left, bounds.top, std::max(0L, bounds.right - bounds.left),
               std::max(0L, bounds.bottom - bounds.top), TRUE);
}

RECT TControl::BoundsRect() const
{
    RECT bounds = {};
    GetWindowRect(Handle, &bounds);
    MapWindowPoints(HWND_DESKTOP, GetParent(Handle), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

void TControl::Command(WORD code)
{
    if (code == BN_CLICKED && OnClick)
        OnClick();
}

void TControl::PartCommand(HWND, WORD)
{
}

TPanel::TPanel(TParent parent, RECT bounds, TAlign align, int borderWidth)
    : TControl(parent, ContainerClass("TPanel"), WS_CLIPCHILDREN, "", bounds, align, WS_EX_CONTROLPARENT),
      BorderWidth(borderWidth)
{
    Owner.AlignControls(Parent.Handle());
}

TButton::TButton(TParent parent, RECT bounds, const std::string& caption, bool isDefault, bool isCancel)
    : TControl(parent, "BUTTON", WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), caption, bounds),
      Default(isDefault), Cancel(isCancel)
{
}

void TButton::Click()
{
    if (OnClick)
        OnClick();
}

TCheckBox::TCheckBox(TParent parent, RECT bounds, const std::string& caption)
    : TControl(parent, "BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, caption, bounds)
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

TRadioGroup::TRadioGroup(TParent parent, RECT bounds, const std::string& caption,
                         const std::vector<std::string>& items)
    : TControl(parent, ContainerClass("TRadioGroup"), 0, "", bounds, alNone, WS_EX_CONTROLPARENT), Items(items)
{
    // The frame fills the group; the buttons share the space below its
    // caption, one under the other.
    CreateChild(Handle, "BUTTON", 0, BS_GROUPBOX | WS_GROUP, caption, {0, 0, bounds.right, bounds.bottom},
                        Owner.Font());
    int rowHeight = items.empty() ? 0 : (bounds.bottom - 20) / static_cast<int>(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        RECT button = {8, 16 + static_cast<int>(i) * rowHeight, bounds.right - 16, rowHeight};
        DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
        ItemButtons.push_back(CreateChild(Handle, "BUTTON", 0, style, items[i], button, Owner.Font()));
    }
    UpdateTabStop();
}

int TRadioGroup::ItemIndex() const
{
    for (size_t i = 0; i < ItemButtons.size(); ++i) {
        if (SendMessageA(ItemButtons[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
            return static_cast<int>(i);
    }
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    for (size_t i = 0; i < ItemButtons.size(); ++i)
        SendMessageA(ItemButtons[i], BM_SETCHECK, static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED, 0);
    UpdateTabStop();
}

// A button reports a click when it is clicked and when the keyboard moves
// the focus to it: either way it becomes the choice.
void TRadioGroup::PartCommand(HWND part, WORD code)
{
    auto button = std::find(ItemButtons.begin(), ItemButtons.end(), part);
    if (code != BN_CLICKED || button == ItemButtons.end())
        return;
    SetItemIndex(static_cast<int>(button - ItemButtons.begin()));
    if (OnClick)
        OnClick();
}

void TRadioGroup::UpdateTabStop()
{
    int stop = std::max(ItemIndex(), 0);
    for (size_t i = 0; i < ItemButtons.size(); ++i) {
        LONG style = GetWindowLongA(ItemButtons[i], GWL_STYLE);
        style = static_cast<int>(i) == stop ? style | WS_TABSTOP : style & ~WS_TABSTOP;
        SetWindowLongA(ItemButtons[i], GWL_STYLE, style);
    }
}

TLabel::TLabel(TParent parent, RECT bounds, const std::string& caption)
    : TControl(parent, "STATIC", SS_NOTIFY | SS_LEFT, caption, bounds)
{
}

void TLabel::Command(WORD code)
{
    if (code == STN_CLICKED && OnClick)
        OnClick();
}
