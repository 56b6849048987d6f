// The movie sequence: playing a movie in the control, the random choice of
// the next one from the deck, and the failures that end on the error line.
#include <cstdlib>
#include <exception>

#include "app/app_man.h"
#include "app/user_settings.h"
#include "framework/application.h"
#include "framework/screen.h"
#include "saver/ansi_text.h"
#include "saver/saver_main_form.h"
#include "support/log.h"
#include "support/runtime_error.h"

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

// The movies' text for the three-way sound choice: the choice's own digit
// (0 always, 1 once, 2 never); a stored value outside them counts as the
// default, always.
int Sound3Digit(int32_t setting)
{
    return setting >= 0 && setting <= 2 ? setting : 0;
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
        Flash->LoadMovie(0, AnsiToWide(Movie->TempPath));
        SendMessageW(Flash->Handle, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        Flash->SetEnabled(Interactive != 0);
        SetMovieVariables();
        ++RunCount;
        Flash->Play();
        if (UserSettings.Sound3 == 1)
            UserSettings.Sound3 = 2;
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
    Flash = std::make_unique<TShockwaveFlash>(*this);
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
    Flash->SetBounds(0, 0, Screen.Width(), Screen.Height());
    return true;
}

void TForm_Saver_Main::SetMovieVariables()
{
    SYSTEMTIME today;
    GetLocalTime(&today);
    const struct {
        const char* Name;
        int Value;
    } variables[] = {
        {"SS_Year", today.wYear},
        {"SS_Month", today.wMonth},
        {"SS_Day", today.wDay},
        {"SS_RunCount", static_cast<int>(RunCount)},
        {"SS_Sound", UserSettings.Sound != 0 ? 0 : 2},
        {"SS_Sound3", Sound3Digit(UserSettings.Sound3)},
        {"SS_Music", UserSettings.Music != 0 ? 0 : 2},
        {"SS_Interactive", Interactive != 0 ? 1 : 0},
    };
    for (const auto& variable : variables)
        Flash->SetVariable(AnsiToWide(variable.Name), std::to_wstring(static_cast<unsigned>(variable.Value)));
    for (const auto& variable : variables)
        WriteLog(LogLevel::Trace1, "SetVariable: %s=%d.", variable.Name, variable.Value);
}

void TForm_Saver_Main::RefillDeck()
{
    if (MovieCount <= 1) {
        Deck[0] = 1;
        DeckSize = 1;
        return;
    }
    for (int32_t id = 2; id <= MovieCount; ++id)
        Deck[id - 2] = id;
    DeckSize = MovieCount - 1;
}

void TForm_Saver_Main::SelectNextMovie()
{
    int32_t previous = MovieCount >= 2 ? MovieId : -1;
    if (DeckSize == 0)
        RefillDeck();
    // Each cycle starts with another movie than the one that ended the
    // cycle before. A deck of one movie has no other: with two movies the
    // cycle after movie 2 is movie 2 again.
    int32_t slot = 0;
    if (DeckSize > 1) {
        do
            slot = rand() % DeckSize;
        while (Deck[slot] == previous);
    }
    MovieId = Deck[slot];
    --DeckSize;
    Deck[slot] = Deck[DeckSize];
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
