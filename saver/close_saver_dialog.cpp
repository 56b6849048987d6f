#include "saver/close_saver_dialog.h"

#include "framework/application.h"

namespace {

constexpr const char* ConfirmText =
    "Closing this window will close any windows opened by the screensaver. Are you sure you want to proceed?";
constexpr const char* ConfirmCaption = "Close Screensaver";

}  // namespace

HWND CreateCloseSaverDialog(HWND saverWindow)
{
    auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(saverWindow, GWLP_HINSTANCE));
    HWND dialog = CreateDialogParamA(module, CloseSaverTemplate, nullptr, CloseSaverDialogProc,
                                     reinterpret_cast<LPARAM>(saverWindow));
    if (dialog != nullptr)
        SetWindowTextA(dialog, Application.Title().c_str());
    return dialog;
}

INT_PTR CALLBACK CloseSaverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        if (MessageBoxA(dialog, ConfirmText, ConfirmCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
            auto saverWindow = reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, DWLP_USER));
            PostMessageA(saverWindow, WM_CLOSE, 0, 0);
            DestroyWindow(dialog);
        }
        return TRUE;
    default:
        return FALSE;
    }
}
