#pragma once
// The movie player as the playback window hosts it: a child window of its
// own class that plays one movie at the movie's frame rate. It offers the
// operations the window uses on it; releasing it is destroying it.
#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "player/control/frame_clock.h"
#include "player/control/movie_painting.h"
#include "player/control/script_events.h"
#include "player/control/wave_output.h"

class cMoviePlayer;

class TShockwaveFlash {
public:
    // A child window of parent. Creation fails with cRuntimeError and the
    // system's reason.
    explicit TShockwaveFlash(HWND parent);
    ~TShockwaveFlash();
    TShockwaveFlash(const TShockwaveFlash&) = delete;
    TShockwaveFlash& operator=(const TShockwaveFlash&) = delete;

    // The player's major version in the upper 16 bits.
    int FlashVersion() const;

    void SetParent(HWND parent);
    // In pixels of the parent's client area.
    void SetBounds(int left, int top, int width, int height);

    // Loads the movie file into layer 0, the only layer, and starts playing
    // it. A file that cannot be read or is no movie leaves the control empty.
    void LoadMovie(int layer, const std::wstring& path);
    bool IsLoaded() const;
    // Why the last LoadMovie did not load its movie; empty when it did.
    const std::string& LoadError() const { return LastLoadError; }

    // A disabled control takes no mouse or keyboard input: it reaches the
    // parent window instead.
    void SetEnabled(bool enabled);
    bool Enabled() const;

    // A variable of the movie's main timeline, also by path ("a.b.name").
    void SetVariable(const std::wstring& name, const std::wstring& value);

    // Stop also closes the sound device; Play opens it again.
    void Play();
    void Stop();
    // Back to the first frame, stopped.
    void Rewind();
    bool IsPlaying() const;

    // Keyboard input goes to the movie.
    void SetFocus();

    // Whether the movie's sound goes to the sound device (by default it
    // does); off, the control plays none and keeps no device open.
    void SetSoundEnabled(bool enabled);
    bool SoundEnabled() const { return SoundOn; }
    // Whether a sound device is open for the movie.
    bool SoundOpen() const { return Speaker != nullptr && Speaker->IsOpen(); }

    const cMoviePlayer& Player() const { return *Movie; }

    // The movie's commands, trace lines and links, as they are sent. A receiver may
    // release the control.
    std::function<void(const std::wstring& command, const std::wstring& arguments)> OnFSCommand;
    std::function<void(const std::wstring& line)> OnTrace;
    // A web or mail address the user clicked in a text field, and its target.
    std::function<void(const std::wstring& url, const std::wstring& target)> OnOpenLink;
    // After each frame the movie has played, once its commands are delivered.
    std::function<void()> OnFrame;

    // Told of a failure inside the window of any control (an exception of
    // its message handling, answered as handled there); when it is empty,
    // the failure goes to the log.
    static std::function<void(const std::exception& error)> OnWindowFailure;

    HWND Handle = nullptr;

private:
    static LRESULT Dispatch(TShockwaveFlash& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static void ReportWindowFailure(const std::exception& error);
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void SetCursorShape() const;
    void ShowMouse(bool visible);

    // Hands a mouse message of the client area to the movie: where the
    // mouse is on the stage and what its left button did.
    void PassMouse(UINT message, LPARAM lParam);
    // Shows what input changed and delivers the events it caused; false
    // when a receiver released the control or loaded another movie.
    bool AfterInput();
    // Hands a typed UTF-16 unit to the movie, joining surrogate halves.
    void TypeCharacter(wchar_t unit);
    // Takes what the movie shows now and asks for a paint when it changed.
    void ShowChanges();
    // Plays the frames that are due and arms the timer for the next one.
    void PlayDueFrames();
    void ScheduleFrame();
    // Hands the queued events to their receivers; false when a receiver
    // released the control or loaded another movie.
    bool DeliverEvents();
    // Opens the sound device for a loaded movie when sound is on.
    void OpenSound();

    std::unique_ptr<cMoviePlayer> Movie;
    cMoviePainter Picture;
    cFrameClock Clock;
    cScriptEventQueue Events;
    std::string LastLoadError;
    // The movie's file, which its shared objects are kept by.
    std::wstring MoviePath;
    bool MouseHidden = false;
    wchar_t HighSurrogate = 0;  // the first half of a character being typed
    bool Delivering = false;
    // Counts the loads, so that a receiver's LoadMovie ends the delivery of
    // the previous movie's events.
    unsigned MovieNumber = 0;
    // Cleared by the destructor: lets the delivery of events notice that a
    // receiver released the control.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    bool SoundOn = true;
    // Plays the movie's mix while open; it goes before the movie.
    std::unique_ptr<cWaveOutput> Speaker;
};
