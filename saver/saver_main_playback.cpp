// The movie sequence: playing a movie in the control, the random choice of
// the next one from the deck, and the failures that end on the error line.
#include <cstdlib>
#include <exception>

#include "framework/application.h"
#include "saver/app_man.h"
#include "saver/movie_variables.h"
#include "saver/saver_main_form.h"
#include "saver/user_settings.h"
#include "support/log.h"
#include "support/runtime_error.h"
#include "support/wide_text.h"

const char FlashDownloadAddress[] = VMX_FLASH_DOWNLOAD_ADDRESS;

namespace {

// "This screensaver requires ... version N or better. Download the Flash
// Player from ADDRESS": the start of every playback failure message.
std::string RequirementText(uint32_t required)
{
    return "This screensaver requires Macromedia(tm) Flash Player version " + std::to_string(required) +
           " or better. Download the Flash Player from " + FlashDownloadAddress;
}

std::string VersionMessage(uint32_t required, uint32_t detected)
{
    return RequirementText(required) + ". Version detected=" + std::to_string(detected) + ". ";
}

// A failure's own text followed by the requirement; the requirement alone
// when the failure has no text of its own.
std::string FailureMessage(const char* reason, uint32_t required)
{
    std::string message = reason != nullptr ? std::string(reason) + ". " : std::string();
    return message + RequirementText(required) + ".";
}

uint32_t RequiredVersion()
{
    return SaverPak->Info->RequiredFlashVersion();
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
        Movie.reset();
        Movie = std::make_unique<cPakMovie>(*SaverPak, true, MovieId);
        Movie->Extract(AppMan->TempDir);
        WriteLog(LogLevel::Trace1, "Playing movie id %d, %s", MovieId, Movie->FileName());
        if (!Flash && !CreatePlayer())
            return;
        Flash->LoadMovie(0, WideText(Movie->TempPath, eTextCoding::Ansi));
        SendMessageW(Flash->Handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        Flash->SetEnabled(Interactive != 0);
        SetMovieVariables();
        ++RunCount;
        Flash->Play();
        UserSettings.Sound3 = Sound3AfterPlay(UserSettings.Sound3);
    } catch (const cRuntimeError& error) {
        FailPlayback(FailureMessage(error.what(), RequiredVersion()));
    } catch (const std::exception& error) {
        // The window framework and the control report their failures so.
        FailPlayback(FailureMessage(error.what(), RequiredVersion()));
    } catch (...) {
        FailPlayback(FailureMessage(nullptr, RequiredVersion()));
    }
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
        FailPlayback(VersionMessage(required, detected));
        Flash.reset();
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

void TForm_Saver_Main::SelectNextMovie()
{
    MovieId = Deck.TakeNext(MovieId, [](int32_t limit) { return rand() % limit; });
    PlayMovie();
}

void TForm_Saver_Main::FailPlayback(const std::string& message)
{
    Timer_Main.SetEnabled(false);
    Flash.reset();
    if (Interactive != 0)
        Application.Terminate();
    ShowError(message.c_str());
}
