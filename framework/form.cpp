#include "framework/form.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/paint_box.h"
#include "framework/screen.h"
#include "framework/timer.h"
#include "support/window_procedure.h"

namespace {

DWORD StyleFor(TBorderStyle border, unsigned icons)
{
    DWORD style = WS_CLIPCHILDREN;
    switch (border) {
    case bsNone:
        return style | WS_POPUP;
    case bsDialog:
        return style | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case bsSingle:
        style |= WS_OVERLAPPED | WS_CAPTION;
        if (icons & biSystemMenu)
            style |= WS_SYSMENU;
        if (icons & biMinimize)
            style |= WS_MINIMIZEBOX;
        if (icons & biMaximize)
            style |= WS_MAXIMIZEBOX;
        return style;
    }
    return style;
}

}  // namespace

COLORREF ColorToRgb(COLORREF color)
{
    return (color & 0x80000000) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}

int TForm::Scaled(int pixels)
{
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return MulDiv(pixels, dpi, 96);
}

TForm::TForm(const sFormTable& table) : Table(table)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = GuardedWindowProcedure<TForm, Dispatch, ShowApplicationException>;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = table.ClassName;
    RegisterClassExA(&windowClass);  // fails harmlessly when the class exists

    FontHandle = CreateFontA(Scaled(table.FontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                             table.FontName);
    Background = CreateSolidBrush(ColorToRgb(table.Color));

    DWORD style = StyleFor(table.BorderStyle, table.BorderIcons);
    DWORD exStyle = table.BorderStyle == bsDialog ? WS_EX_DLGMODALFRAME : 0;
    RECT bounds = {0, 0, Scaled(table.DesignWidth), Scaled(table.DesignHeight)};
    if (table.ClientWidth > 0) {
        bounds = {0, 0, Scaled(table.ClientWidth), Scaled(table.ClientHeight)};
        AdjustWindowRectEx(&bounds, style, FALSE, exStyle);
    }
    int width = bounds.right - bounds.left;
    int height = bounds.bottom - bounds.top;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    if (table.Position == poScreenCenter) {
        POINT centre = Screen.CentreFor(width, height);
        x = centre.x;
        y = centre.y;
    } else if (table.Position == poDesigned) {
        x = y = 0;
    }
    CreateWindowExA(exStyle, table.ClassName, table.Caption, style, x, y, width, height, Application.Handle,
                    nullptr, GetModuleHandleA(nullptr), this);
}

TForm::~TForm()
{
    if (Handle != nullptr) {
        SetWindowLongPtrA(Handle, GWLP_USERDATA, 0);
        DestroyWindow(Handle);
    }
    DeleteObject(FontHandle);
    DeleteObject(Background);
}

LRESULT TForm::Dispatch(TForm& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        form.Handle = window;
    return form.WndProc(message, wParam, lParam);
}

LRESULT TForm::DispatchToContainer(TControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return control.Owner.ContainerMessage(window, message, wParam, lParam);
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        for (TTimer* timer : Timers) {
            if (timer->Id == wParam && timer->OnTimer)
                timer->OnTimer();
        }
        return 0;
    case WM_ERASEBKGND: {
        RECT client = {};
        GetClientRect(Handle, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, Background);
        return 1;
    }
    case WM_PAINT:
        PaintWindow(Handle);
        return 0;
    case WM_SIZE:
        AlignControls(Handle);
        InvalidateRect(Handle, nullptr, TRUE);
        break;
    case WM_WINDOWPOSCHANGING: {
        auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
        if (OnCanResize && !(position->flags & SWP_NOSIZE)) {
            int width = position->cx, height = position->cy;
            bool accept = true;
            OnCanResize(width, height, accept);
            if (accept) {
                position->cx = width;
                position->cy = height;
            } else {
                position->flags |= SWP_NOSIZE;
            }
        }
        break;
    }
    case WM_COMMAND:
        if (TControl* control = ControlOf(reinterpret_cast<HWND>(lParam)))
            control->Command(HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        // Labels show what lies beneath them: their parent's colour and
        // paint boxes.
        if (dynamic_cast<TLabel*>(ControlOf(reinterpret_cast<HWND>(lParam))) != nullptr) {
            auto dc = reinterpret_cast<HDC>(wParam);
            PaintBehind(reinterpret_cast<HWND>(lParam), dc);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        break;
    case WM_SETCURSOR:
        if (auto* label = dynamic_cast<TLabel*>(ControlOf(reinterpret_cast<HWND>(wParam)))) {
            if (label->Cursor != crDefault) {
                ::SetCursor(CursorHandle(label->Cursor));
                return TRUE;
            }
        }
        if (Screen.Cursor() != crDefault && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(CursorHandle(Screen.Cursor()));
            return TRUE;
        }
        break;
    case WM_NEXTDLGCTL:
        MoveFocus(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        if (!HasControls())
            break;
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (IsChild(Handle, focus))
                FocusedControl = focus;
            break;
        }
        DefWindowProcA(Handle, message, wParam, lParam);
        RestoreFocus();
        return 0;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_NCDESTROY:
        // Destroyed from outside, as a preview is with the window it lives
        // in: the form has no window any more, and the program's main form
        // ends the program. (The destructor detaches the form before it
        // destroys the window itself.)
        Handle = nullptr;
        if (Application.MainForm() == this)
            Application.Terminate();
        break;
    default:
        break;
    }
    return DefWindowProcA(Handle, message, wParam, lParam);
}

TControl* TForm::ControlOf(HWND window) const
{
    for (TControl* control : Controls) {
        if (control->Handle == window)
            return control;
    }
    return nullptr;
}

void TForm::Show()
{
    // Let OnCanResize settle the size before the form first appears.
    RECT bounds = {};
    GetWindowRect(Handle, &bounds);
    SetWindowPos(Handle, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Centred at the size the form has now, which may differ from the design,
    // where the taskbar leaves it whole.
    if (Table.Position == poScreenCenter) {
        POINT centre = Screen.CentreFor(Width(), Height());
        SetWindowPos(Handle, nullptr, centre.x, centre.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (OnShow)
        OnShow();
    ShowWindow(Handle, State == wsMaximized ? SW_SHOWMAXIMIZED : State == wsMinimized ? SW_SHOWMINIMIZED : SW_SHOW);
    UpdateWindow(Handle);
    for (TTimer* timer : Timers)
        timer->Update();
}

void TForm::Close()
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(action);
    if (action == caNone)
        return;
    ShowWindow(Handle, SW_HIDE);
    if (Application.MainForm() == this)
        Application.Terminate();
}

void TForm::SetCaption(const std::string& caption)
{
    SetWindowTextA(Handle, caption.c_str());
}

void TForm::SetFormStyle(TFormStyle style)
{
    SetWindowPos(Handle, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TForm::SetWindowState(TWindowState state)
{
    if (state == State)
        return;
    State = state;
    if (Visible())
        ShowWindow(Handle, state == wsMaximized ? SW_MAXIMIZE : state == wsMinimized ? SW_MINIMIZE : SW_RESTORE);
}

void TForm::SetEnabled(bool enabled)
{
    EnableWindow(Handle, enabled ? TRUE : FALSE);
}

bool TForm::Visible() const
{
    return IsWindowVisible(Handle) != FALSE;
}

int TForm::Width() const
{
    RECT bounds = {};
    GetWindowRect(Handle, &bounds);
    return bounds.right - bounds.left;
}

int TForm::Height() const
{
    RECT bounds = {};
    GetWindowRect(Handle, &bounds);
    return bounds.bottom - bounds.top;
}

void TForm::SetSize(int width, int height)
{
    SetWindowPos(Handle, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ClientWidth() const
{
    RECT client = {};
    GetClientRect(Handle, &client);
    return client.right;
}

int TForm::ClientHeight() const
{
    RECT client = {};
    GetClientRect(Handle, &client);
    return client.bottom;
}
