#pragma once
// The movie playback window: the full-screen saver that plays the package's
// movies one after another in the movie player control (each until it
// sends "quit" or its rule for moving on says so), and the preview that
// shows the package's preview picture. It also acts on the movies'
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
#include "saver/movie_next.h"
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
    // Leaves the current movie, deleting its file, for the next one: on
    // "quit", and when the movie's rule says so.
    void MoveOn();
    // Stops playing and shows message on the error line (in interactive
    // mode the program ends as well).
    void FailPlayback(const std::string& message);
    // Tries the movie again after each pass of the error line.
    void ErrorScrollFinished() override;

    // The movie's commands: "quit" moves on to the next movie.
    void FlashMovieFSCommand(const std::wstring& command, const std::wstring& arguments);
    // After each frame of the movie: a movie that moves on after its last
    // frame does so once that frame has been shown.
    void FlashMovieFrame();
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
    // Runs out when a movie that moves on after its seconds has played them.
    TTimer Timer_Next;

    int Interactive = 0;
    int Shown = 0;
    std::unique_ptr<cPakMovie> Movie;
    uint32_t RunCount = 0;
    int32_t MovieId = 1;
    int32_t MovieCount = 0;
    cMovieDeck Deck{0};
    // When the current movie moves on besides "quit".
    cMovieNextRule NextRule;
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
    // The seconds of the current movie have passed.
    void Timer_NextTimer();

    // Makes the movie object of MovieId and writes its file; false (after
    // reporting the failure) when the package or the file fails.
    bool ExtractMovie();

    // Creates the control and checks its version; false (after reporting
    // the failure) when the player is older than the package requires.
    bool CreatePlayer();
    // Releases the control; the current movie's rule stops with it.
    void ReleasePlayer();
    // Starts the current movie's rule for moving on, from now.
    void StartNextRule();
    // Passes the date, the run count and the user's choices to the movie.
    void SetMovieVariables();
    void EnterInteractiveMode(WPARAM key);
    // Whether the CLOSESAVER dialog is on the screen; forgets it once it is
    // gone.
    bool CloseSaverDialogVisible();
};
