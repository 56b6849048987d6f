// What the viewer and the movie can do besides watching: the movie's
// commands, the movie's key action, and interactive mode with its end after
// the system's screen saver timeout.
#include "saver/movie_key.h"
#include "saver/saver_main_form.h"
#include "support/log.h"
#include "support/wide_text.h"

namespace {

// Seconds of interactive mode when the system cannot tell its timeout.
constexpr UINT DefaultInteractiveSeconds = 60;

// The system's screen saver timeout in milliseconds, within what a timer
// can wait.
UINT ScreenSaverTimeoutMs()
{
    UINT seconds = 0;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0))
        seconds = DefaultInteractiveSeconds;
    return seconds <= USER_TIMER_MAXIMUM / 1000 ? seconds * 1000 : USER_TIMER_MAXIMUM;
}

}  // namespace

void TForm_Saver_Main::FlashMovieFSCommand(const std::wstring& command, const std::wstring& arguments)
{
    std::string commandText = NarrowText(command, eTextCoding::Ansi);
    std::string argumentText = NarrowText(arguments, eTextCoding::Ansi);
    WriteLog(LogLevel::Trace1, "TForm_Saver_Main::FlashMovieFSCommand, command=%s, args=%s", commandText.c_str(),
             argumentText.c_str());
    if (Closing != 0)
        return;
    if (lstrcmpiA(commandText.c_str(), "quit") == 0)
        MoveOn();
}

void TForm_Saver_Main::FlashMovieOpenLink(const std::wstring& url)
{
    std::string address = NarrowText(url, eTextCoding::Ansi);
    WriteLog(LogLevel::Trace1, "TForm_Saver_Main::FlashMovieOpenLink, url=%s", address.c_str());
    // The movie gets the mouse only while interactive; a link opens as the
    // movie's own link does, the saver stepping aside for the browser.
    if (Closing != 0 || Interactive == 0)
        return;
    LaunchTarget(address.c_str(), "");
    SuspendForLaunchedProgram();
}

int TForm_Saver_Main::ConsumeMouseInput(UINT)
{
    return Interactive;
}

int TForm_Saver_Main::ConsumeKeyInput(UINT message, WPARAM key)
{
    sKeyPress press;
    press.Key = static_cast<uint32_t>(key);
    press.WithAlt = message != WM_KEYDOWN;
    press.PasswordSet = PasswordRequired != 0;
    press.ErrorShown = ErrorShown != 0;
    press.MovieLoaded = Movie != nullptr;
    if (Movie) {
        press.MovieKey = Movie->KeyCode();
        press.MovieKeyAction = Movie->KeyAction();
    }
    switch (DecideKey(press)) {
    case eKeyOutcome::EnterInteractive:
        EnterInteractiveMode(key);
        return 1;
    case eKeyOutcome::OpenLink:
        // The saver is asked to close: the CLOSESAVER dialog, if it came
        // up, refuses that.
        LaunchTarget(Movie->Link, "");
        SuspendForLaunchedProgram();
        return 0;
    case eKeyOutcome::EndSaver:
        return 0;
    }
    return 0;
}

void TForm_Saver_Main::EnterInteractiveMode(WPARAM key)
{
    Interactive = 1;
    SetFormStyle(fsNormal);
    // The control may be gone after a failure, until the next play.
    if (Flash) {
        Flash->SetVariable(L"SS_Interactive", L"1");
        Flash->SetEnabled(true);
        Flash->SetFocus();
        // The movie gets the key that opened interactive mode.
        SendMessageW(Flash->Handle, WM_CHAR, key, 0);
    }
    Timer_Restart.SetInterval(ScreenSaverTimeoutMs());
    Timer_Restart.SetEnabled(true);
}

void TForm_Saver_Main::Timer_RestartTimer()
{
    Timer_Restart.SetEnabled(false);
    Interactive = 0;
    SetFormStyle(fsStayOnTop);
    if (Flash) {
        Flash->SetVariable(L"SS_Interactive", L"0");
        Flash->SetEnabled(false);
        Flash->Stop();
        Flash->Rewind();
        Flash->Play();
        // The movie starts again: so does its rule for moving on.
        StartNextRule();
    }
}

bool TForm_Saver_Main::SaverMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (Interactive != 0 && IsUserInput(message))
        return false;
    return TForm_Saver::SaverMessage(message, wParam, lParam, result);
}
