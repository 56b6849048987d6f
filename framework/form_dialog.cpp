// Keyboard navigation among a form's controls, as in the system's dialogs:
// Enter and Escape, the focus moved by Tab, the arrow keys and accelerators,
// and the focus kept while the form is inactive.
#include "framework/controls.h"
#include "framework/form.h"

TButton* TForm::ButtonFor(WPARAM key) const
{
    TButton* focused = nullptr;
    TButton* marked = nullptr;
    for (TControl* control : Controls) {
        auto* button = dynamic_cast<TButton*>(control);
        if (button == nullptr)
            continue;
        if (button->Handle == GetFocus())
            focused = button;
        if (marked == nullptr && (key == VK_RETURN ? button->Default : button->Cancel))
            marked = button;
    }
    return key == VK_RETURN && focused != nullptr ? focused : marked;
}

bool TForm::DialogKey(WPARAM key)
{
    if (key != VK_RETURN && key != VK_ESCAPE)
        return false;
    TButton* button = ButtonFor(key);
    if (button == nullptr || !IsWindowEnabled(button->Handle))
        return false;
    button->Click();
    return true;
}

void TForm::ShowDefaultButton()
{
    TButton* shown = ButtonFor(VK_RETURN);
    for (TControl* control : Controls) {
        auto* button = dynamic_cast<TButton*>(control);
        if (button == nullptr)
            continue;
        bool looksDefault = (GetWindowLongA(button->Handle, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (looksDefault != (button == shown))
            SendMessageA(button->Handle, BM_SETSTYLE, button == shown ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

// WM_NEXTDLGCTL: to the given window (lParam non-zero), or to the next or
// (wParam non-zero) previous tab stop.
void TForm::MoveFocus(WPARAM wParam, LPARAM lParam)
{
    HWND next = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(Handle, GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (next != nullptr)
        SetFocus(next);
    ShowDefaultButton();
}

void TForm::RestoreFocus()
{
    HWND target = FocusedControl;
    if (!IsChild(Handle, target) || !IsWindowVisible(target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(Handle, nullptr, FALSE);
    if (target != nullptr)
        SetFocus(target);
    ShowDefaultButton();
}
