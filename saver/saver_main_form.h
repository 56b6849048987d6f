#pragma once
// The movie playback window: the full-screen saver that plays the package's
// movies one after another in the movie player control, and the preview
// that shows the package's preview picture. It also acts on the movies'
// commands, on a movie's key action (interactive mode or opening its link)
// and waits hidden behind the CLOSESAVER dialog after a launch.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/timer.h"
#include "image/image.h"
#include "pak/pak_movie.h"
#include "player/control/shockwave_flash.h"
#include "saver/movie_deck.h"
#include "saver/saver_form.h"

// The address the version message sends the user to (a build setting).
extern const char FlashDownloadAddress[];

class TForm_Saver_Main : public TForm_Saver {
public:
    TForm_Saver_Main();
    ~TForm_Saver_Main() override;

    // Plays movie MovieId; any failure ends on the error line.
    void PlayMovie();
    // Takes the next movie from the deck and plays it.
    void SelectNextMovie();
    // Stops playing and shows message on the error line (in interactive
    // mode the program ends as well).
    void FailPlayback(const std::string& message);
    // Tries the movie again after each pass of the error line.
    void ErrorScrollFinished() override;

    // The movie's commands: "quit" moves on to the next movie.
    void FlashMovieFSCommand(const std::wstring& command, const std::wstring& arguments);
    // A link of the movie's text the user clicked (web and mail addresses only).
    void FlashMovieOpenLink(const std::wstring& url);
    // Mouse activity is ignored while interactive.
    int ConsumeMouseInput(UINT message) override;
    // The movie's key enters interactive mode or opens the movie's link.
    int ConsumeKeyInput(UINT message, WPARAM key) override;

    // Opens target with the shell and records the launch in the ".ini" file.
    void LaunchTarget(const char* target, const char* parameters);
    // Hides the saver behind the CLOSESAVER dialog while the system reports
    // a running screen saver. Always 0.
    int SuspendForLaunchedProgram();

    TTimer Timer_Main;
    TTimer Timer_Restart;

    int Interactive = 0;
    int Shown = 0;
    std::unique_ptr<cPakMovie> Movie;
    uint32_t RunCount = 0;
    int32_t MovieId = 1;
    int32_t MovieCount = 0;
    cMovieDeck Deck{0};
    std::unique_ptr<TShockwaveFlash> Flash;
    cImage PreviewImage;
    HWND CloseSaverDialog = nullptr;

    // While interactive, input and system commands get ordinary window
    // handling instead of the saver's activity rules.
    bool SaverMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void FormShow();
    void FormClose(TCloseAction& action);
    void PaintBox_MainPaint();
    void Timer_MainTimer();
    // Leaves interactive mode and plays the current movie from its start.
    void Timer_RestartTimer();

    // Creates the control and checks its version; false (after reporting
    // the failure) when the player is older than the package requires.
    bool CreatePlayer();
    // Passes the date, the run count and the user's choices to the movie.
    void SetMovieVariables();
    void EnterInteractiveMode(WPARAM key);
    // Whether the CLOSESAVER dialog is on the screen; forgets it once it is
    // gone.
    bool CloseSaverDialogVisible();
};
