#include "saver/saver_cover.h"

#include "saver/form_tables.h"
#include "saver/saver_form.h"

TForm_SaverCover::TForm_SaverCover(TForm_Saver& saver, const sScreenRect& bounds)
    : TForm(Form_SaverCover_Table), Saver(saver), Bounds(bounds)
{
    // A click must not take the activation (and the keyboard) from the
    // saver window.
    SetWindowLongPtrA(Handle, GWL_EXSTYLE, GetWindowLongPtrA(Handle, GWL_EXSTYLE) | WS_EX_NOACTIVATE);
}

void TForm_SaverCover::SetShown(bool shown)
{
    if (shown)
        SetWindowPos(Handle, HWND_TOPMOST, Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(),
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    else
        ShowWindow(Handle, SW_HIDE);
}

LRESULT TForm_SaverCover::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The saver's answer is returned without touching this window again:
    // the saver may have ended and let its covers go.
    LRESULT result = 0;
    if (IsUserInput(message) && Saver.SaverMessage(message, wParam, lParam, result))
        return result;
    return TForm::WndProc(message, wParam, lParam);
}
