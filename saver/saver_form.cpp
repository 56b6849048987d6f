#include "saver/saver_form.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "framework/application.h"
#include "framework/screen.h"
#include "saver/monitors.h"
#include "saver/saver_cover.h"
#include "support/log.h"
#include "support/path_names.h"
#include "support/system_integration.h"
#include "support/text_buffer.h"

int ErrorScrollX = ErrorScrollUnset;

bool IsUserInput(UINT message)
{
    switch (message) {
    case WM_SETCURSOR:
    case WM_NCACTIVATE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

TForm_Saver::TForm_Saver(const sFormTable& table, bool spanMonitors)
    : TForm(table), ErrorTimer(*this, 60, false), PaintBox_Main(*this, alClient, clBlack), Mode(RunMode),
      SpanMonitors(spanMonitors)
{
    OnCanResize = [this](int& width, int& height, bool& accept) { FormCanResize(width, height, accept); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](TCloseAction& action) { FormClose(action); };
    ErrorTimer.OnTimer = [this] { ErrorTimerTimer(); };

    GdiSetBatchLimit(1);
    srand(static_cast<unsigned>(time(nullptr)));
    if (Mode == rmPreview)
        SetEnabled(false);
    if (Mode == rmSaver) {
        Layout = PlanSaverLayout(ReadMonitors(), SpanMonitors, PrimaryScreen());
        SetFormStyle(fsStayOnTop);
    }
}

// Here, where the covers' class is known. Members go before the window: the
// covers, which refer to it, go first.
TForm_Saver::~TForm_Saver() = default;

void TForm_Saver::FormCanResize(int& width, int& height, bool& accept)
{
    if (Mode == rmPreview && ParentWindow != nullptr) {
        RECT client;
        GetClientRect(ParentWindow, &client);
        width = client.right;
        height = client.bottom;
    } else if (Mode == rmSaver) {
        // Maximized, the window fills the primary monitor; spanning, it
        // keeps the size of all monitors together.
        if (!SpanMonitors)
            SetWindowState(wsMaximized);
        width = Layout.Movie.Width();
        height = Layout.Movie.Height();
    }
    accept = true;
}

void TForm_Saver::FormShow()
{
    if (Mode == rmPreview)
        EmbedInPreview(Application.Handle, Handle);
    if (Mode == rmSaver && Covers.empty()) {
        for (const sScreenRect& bounds : Layout.Covers)
            Covers.push_back(std::make_unique<TForm_SaverCover>(*this, bounds));
        ShowCovers(true);
    }
    PasswordRequired = IsSaverPasswordSet() ? 1 : 0;
    GetCursorPos(&LastCursorPos);
}

bool TForm_Saver::MovedBeyondThreshold() const
{
    POINT position;
    GetCursorPos(&position);
    if (abs(position.x - LastCursorPos.x) > MoveThreshold)
        return true;
    GetCursorPos(&position);
    return abs(position.y - LastCursorPos.y) > MoveThreshold;
}

LRESULT TForm_Saver::WndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (SaverMessage(message, wParam, lParam, result))
        return result;
    return TForm::WndProc(message, wParam, lParam);
}

bool TForm_Saver::SaverMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SETCURSOR:
        if (Watching()) {
            SetCursor(nullptr);
            return true;
        }
        break;
    case WM_NCACTIVATE:
        if (wParam == 0 && Mode == rmSaver && InputSuspended == 0) {
            result = 1;
            return true;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (Watching()) {
            if (PasswordRequired == 0 && ConsumeKeyInput(message, wParam) != 0)
                return true;
            Close();
        }
        break;
    case WM_SYSCOMMAND:
        if (Mode == rmSaver && (wParam == SC_SCREENSAVE || wParam == SC_CLOSE))
            return true;
        break;
    case WM_MOUSEMOVE:
        if (Watching() && MovedBeyondThreshold()) {
            if (ConsumeMouseInput(message) != 0) {
                GetCursorPos(&LastCursorPos);
                return true;
            }
            Close();
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (Watching()) {
            if (ConsumeMouseInput(message) != 0)
                return true;
            Close();
        }
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND) {
            WriteLog(LogLevel::Trace1, "TForm_Saver::WndProc - received PBT_APMQUERYSUSPEND, granting request.");
            result = 1;
            return true;
        }
        if (wParam == PBT_APMSUSPEND) {
            WriteLog(LogLevel::Trace1, "TForm_Saver::WndProc - received PBT_APMSUSPEND, exiting screensaver.");
            Close();
        }
        break;
    default:
        break;
    }
    return false;
}

void TForm_Saver::FormClose(TCloseAction& action)
{
    if (Closing != 0)
        return;
    Closing = 1;
    bool verified = true;
    if (Mode == rmSaver && PasswordRequired != 0) {
        InputSuspended = 1;
        verified = VerifySaverPassword(Handle);
        InputSuspended = 0;
    }
    if (verified) {
        // Hidden, not destroyed: the close may come from a cover's own
        // message.
        ShowCovers(false);
        return;
    }
    action = caNone;
    GetCursorPos(&LastCursorPos);
    Screen.SetCursor(crDefault);
    Closing = 0;
}

void TForm_Saver::ShowError(const char* text)
{
    ErrorShown = 1;
    ErrorTimer.SetEnabled(true);
    if (!ErrorCaption.empty())
        ScrollText = text != nullptr ? ErrorCaption + ": " + text : ErrorCaption;
    else
        ScrollText = text != nullptr ? text : "";
}

void TForm_Saver::HideError()
{
    ErrorShown = 0;
    ErrorTimer.SetEnabled(false);
}

void TForm_Saver::ErrorTimerTimer()
{
    TCanvas& canvas = PaintBox_Main.Canvas;
    if (ErrorScrollX == ErrorScrollUnset) {
        canvas.FillRect(PaintBox_Main.ClientRect());
        ErrorScrollX = PaintBox_Main.ClientWidth();
    }
    canvas.TextOut(ErrorScrollX, 0, ScrollText);
    int width = canvas.TextWidth(ScrollText);
    canvas.FillRect({ErrorScrollX + width, 0, ErrorScrollX + width + 2, canvas.TextHeight(ScrollText)});
    ErrorScrollX -= 2;
    if (ErrorScrollX + width < 0) {
        ErrorScrollX = PaintBox_Main.ClientWidth();
        ErrorScrollFinished();
    }
}

int TForm_Saver::ConsumeMouseInput(UINT)
{
    return 0;
}

int TForm_Saver::ConsumeKeyInput(UINT, WPARAM)
{
    return 0;
}

void TForm_Saver::ErrorScrollFinished()
{
}

void TForm_Saver::ShowCovers(bool shown)
{
    for (const auto& cover : Covers)
        cover->SetShown(shown);
}

bool TForm_Saver::GetModuleFileWithExt(char* buffer, size_t size, const char* extension)
{
    char path[PathBufferSize] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    if (char* dot = strrchr(path, '.'))
        *dot = '\0';
    return CopyText(buffer, size, path) && AppendText(buffer, size, extension);
}

void TForm_Saver::WriteIniString(const char* section, const char* key, const char* value)
{
    char iniPath[PathBufferSize];
    if (GetModuleFileWithExt(iniPath, sizeof iniPath, ".ini"))
        WritePrivateProfileStringA(section, key, value, iniPath);
}
