// The playback window's life: creation, show, painting, the play timer and
// the close that removes the movie file and the control.
#include "saver/saver_main_form.h"

#include <algorithm>
#include <cstring>

#include "saver/app_man.h"
#include "saver/form_tables.h"
#include "saver/user_settings.h"
#include "support/find_file.h"
#include "support/path_names.h"

namespace {

// The executable's long file name without directory and last extension.
std::string OwnFileTitle()
{
    char path[PathBufferSize] = {};
    GetModuleFileNameA(nullptr, path, sizeof path);
    char longName[PathBufferSize] = {};
    GetLongFileName(longName, sizeof longName, path);
    char name[PathBufferSize] = {};
    SplitPath(longName, nullptr, 0, name, sizeof name);
    if (char* dot = strrchr(name, '.'))
        *dot = '\0';
    return name;
}

// Whether the user's settings span the full-screen movie over all monitors.
bool SpanSetting()
{
    if (RunMode != rmSaver)
        return false;
    UserSettings.LoadSettings();
    return UserSettings.SpanMonitors != 0;
}

}  // namespace

TForm_Saver_Main::TForm_Saver_Main()
    : TForm_Saver(Form_Saver_Main_Table, SpanSetting()), Timer_Main(*this, 100, true), Timer_Restart(*this, 0, false),
      Timer_Next(*this, 0, false)
{
    OnShow = [this] { FormShow(); };
    OnClose = [this](TCloseAction& action) { FormClose(action); };
    PaintBox_Main.OnPaint = [this] { PaintBox_MainPaint(); };
    PaintBox_Main.Canvas.Font.Color = clInfoBk;
    Timer_Main.OnTimer = [this] { Timer_MainTimer(); };
    Timer_Restart.OnTimer = [this] { Timer_RestartTimer(); };
    Timer_Next.OnTimer = [this] { Timer_NextTimer(); };

    ErrorCaption = OwnFileTitle();
    if (AppMan == nullptr)
        return;
    if (Mode == rmPreview) {
        Timer_Main.SetEnabled(false);
        SaverPak->Info->LoadPreview(PreviewImage);
    } else if (Mode == rmSaver) {
        uint32_t count = SaverPak->CountOfType(PakTypes::MovieData);
        Deck = cMovieDeck(static_cast<int32_t>(std::min<uint32_t>(count, MaxMovieCount)));
        MovieCount = Deck.MovieCount();
        MovieId = 1;
        if (MovieCount < 1)
            FailPlayback("Error loading screensaver: file is corrupt. Please reinstall.");
    }
}

TForm_Saver_Main::~TForm_Saver_Main()
{
    // The dialog refers to this window; it goes with it.
    if (CloseSaverDialog != nullptr && IsWindow(CloseSaverDialog))
        DestroyWindow(CloseSaverDialog);
    Flash.reset();
}

void TForm_Saver_Main::FormShow()
{
    if (Shown != 0)
        return;
    Shown = 1;
    if (Mode == rmSaver) {
        if (!SpanMonitors)
            SetWindowState(wsMaximized);
        SetWindowPos(Handle, nullptr, Layout.Movie.Left, Layout.Movie.Top, Layout.Movie.Width(),
                     Layout.Movie.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    TForm_Saver::FormShow();
}

void TForm_Saver_Main::PaintBox_MainPaint()
{
    PaintBox_Main.Canvas.FillRect(PaintBox_Main.ClientRect());
    if (Mode != rmPreview || PreviewImage.Pixels == nullptr)
        return;
    // The canvas offers no drawing of pictures: the picture goes through the
    // window's own device context.
    HDC dc = GetDC(Handle);
    PreviewImage.Draw(dc, 0, 0, nullptr, SRCCOPY);
    ReleaseDC(Handle, dc);
}

void TForm_Saver_Main::Timer_MainTimer()
{
    Timer_Main.SetEnabled(false);
    if (Closing == 0)
        PlayMovie();
}

void TForm_Saver_Main::ErrorScrollFinished()
{
    if (AppMan == nullptr)
        return;
    HideError();
    Timer_Main.SetInterval(50);
    Timer_Main.SetEnabled(true);
}

bool TForm_Saver_Main::CloseSaverDialogVisible()
{
    if (CloseSaverDialog != nullptr && !IsWindow(CloseSaverDialog))
        CloseSaverDialog = nullptr;
    return CloseSaverDialog != nullptr && IsWindowVisible(CloseSaverDialog);
}

void TForm_Saver_Main::FormClose(TCloseAction& action)
{
    if (Closing != 0)
        return;
    if (CloseSaverDialogVisible()) {
        action = caNone;
        return;
    }
    TForm_Saver::FormClose(action);
    if (action == caNone)
        return;
    Timer_Main.SetEnabled(false);
    if (Movie) {
        RemoveFile(Movie->TempPath);
        Movie.reset();
    }
    ReleasePlayer();
    if (Mode == rmSaver)
        SetWindowState(wsMinimized);
}
