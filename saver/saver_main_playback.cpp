// The movie sequence: playing a movie in the control, when it moves on, the
// random choice of the next one from the deck, and the failures that end on
// the error line.
#include <chrono>
#include <cstdlib>
#include <exception>

#include "framework/application.h"
#include "player/control/frame_clock.h"
#include "player/movie_player.h"
#include "saver/app_man.h"
#include "saver/movie_variables.h"
#include "saver/saver_main_form.h"
#include "saver/saver_messages.h"
#include "saver/user_settings.h"
#include "support/log.h"
#include "support/runtime_error.h"
#include "support/wide_text.h"

const char FlashDownloadAddress[] = VMX_FLASH_DOWNLOAD_ADDRESS;

namespace {

uint32_t RequiredVersion()
{
    return SaverPak->Info->RequiredFlashVersion();
}

// A failure of the player: its own text followed by the requirement.
std::string FailureMessage(const char* reason)
{
    return PlayerFailureMessage(reason, RequiredVersion(), FlashDownloadAddress);
}

// Milliseconds of a monotonic clock, for the movies' rules.
double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void TForm_Saver_Main::PlayMovie()
{
    // Without a package there is nothing to play; the entry reports that.
    if (AppMan == nullptr)
        return;
    try {
        if (Interactive != 0)
            SetFormStyle(fsNormal);
        if (!ExtractMovie())
            return;
        if (!Flash && !CreatePlayer())
            return;
        Flash->LoadMovie(0, WideText(Movie->TempPath, eTextCoding::Ansi));
        SendMessageW(Flash->Handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        Flash->SetEnabled(Interactive != 0);
        SetMovieVariables();
        ++RunCount;
        Flash->Play();
        StartNextRule();
        UserSettings.Sound3 = Sound3AfterPlay(UserSettings.Sound3);
    } catch (const std::exception& error) {
        // The window framework and the control report their failures so
        // (the control's with the system's runtime error).
        FailPlayback(FailureMessage(error.what()));
    } catch (...) {
        FailPlayback(FailureMessage(nullptr));
    }
}

bool TForm_Saver_Main::ExtractMovie()
{
    try {
        Movie.reset();
        Movie = std::make_unique<cPakMovie>(*SaverPak, true, MovieId);
        Movie->Extract(AppMan->TempDir);
    } catch (const cRuntimeError& error) {
        // The player is not to blame: the message says what failed alone.
        FailPlayback(UnpackFailureMessage(error.what()));
        return false;
    }
    WriteLog(LogLevel::Trace1, "Playing movie id %d, %s", MovieId, Movie->FileName());
    return true;
}

bool TForm_Saver_Main::CreatePlayer()
{
    // A failure inside the control's window is shown as the windows of
    // the saver show theirs.
    TShockwaveFlash::OnWindowFailure = ShowApplicationException;
    Flash = std::make_unique<TShockwaveFlash>(Handle);
    uint32_t detected = static_cast<uint32_t>(Flash->FlashVersion()) >> 16;
    uint32_t required = RequiredVersion();
    if (detected < required) {
        FailPlayback(VersionMessage(required, detected, FlashDownloadAddress));
        return false;
    }
    Flash->SetParent(Handle);
    // With sound and music both off the movies play silently; they are
    // still told the choices.
    Flash->SetSoundEnabled(UserSettings.Sound != 0 || UserSettings.Music != 0);
    Flash->OnFSCommand = [this](const std::wstring& command, const std::wstring& arguments) {
        FlashMovieFSCommand(command, arguments);
    };
    Flash->OnOpenLink = [this](const std::wstring& url, const std::wstring&) { FlashMovieOpenLink(url); };
    Flash->OnFrame = [this] { FlashMovieFrame(); };
    Flash->SetBounds(0, 0, Layout.Movie.Width(), Layout.Movie.Height());
    return true;
}

void TForm_Saver_Main::SetMovieVariables()
{
    SYSTEMTIME today;
    GetLocalTime(&today);
    auto variables =
        MovieVariables({today.wYear, today.wMonth, today.wDay}, RunCount, UserSettings, Interactive != 0);
    for (const sMovieVariable& variable : variables)
        Flash->SetVariable(WideText(variable.Name, eTextCoding::Ansi), WideText(variable.Value, eTextCoding::Ansi));
    for (const sMovieVariable& variable : variables)
        WriteLog(LogLevel::Trace1, "SetVariable: %s=%s.", variable.Name, variable.Value.c_str());
}

void TForm_Saver_Main::ReleasePlayer()
{
    Timer_Next.SetEnabled(false);
    Flash.reset();
}

void TForm_Saver_Main::StartNextRule()
{
    NextRule.Start(Movie->Next(), Movie->NextSeconds(), NowMs());
    Timer_Next.SetInterval(NextRule.TimerMs());
    Timer_Next.SetEnabled(NextRule.TimerMs() > 0);
}

void TForm_Saver_Main::FlashMovieFrame()
{
    if (Closing != 0 || !Flash || Flash->Player().Root() == nullptr)
        return;
    const cMoviePlayer& player = Flash->Player();
    sPlayedFrame frame;
    frame.Frame = player.Root()->CurrentFrame();
    frame.FrameCount = player.Root()->FrameCount();
    frame.FrameMs = 1000 / BoundedFrameRate(player.FrameRate());
    frame.NowMs = NowMs();
    if (NextRule.AfterFrame(frame, Interactive != 0))
        MoveOn();
}

void TForm_Saver_Main::Timer_NextTimer()
{
    Timer_Next.SetEnabled(false);
    // Without a control nothing plays: a failure or a launch stopped it.
    if (Closing == 0 && Flash && NextRule.AfterTimer(Interactive != 0))
        MoveOn();
}

void TForm_Saver_Main::MoveOn()
{
    if (Movie)
        RemoveFile(Movie->TempPath);
    SelectNextMovie();
}

void TForm_Saver_Main::SelectNextMovie()
{
    MovieId = Deck.TakeNext(MovieId, [](int32_t limit) { return rand() % limit; });
    PlayMovie();
}

void TForm_Saver_Main::FailPlayback(const std::string& message)
{
    Timer_Main.SetEnabled(false);
    ReleasePlayer();
    if (Interactive != 0)
        Application.Terminate();
    ShowError(message.c_str());
}
