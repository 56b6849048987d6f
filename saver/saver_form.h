#pragma once
// The base window of the screen saver proper: a borderless black window
// over the primary monitor (or spanning all monitors, or inside the preview
// area) that closes on user activity, asks for the screen saver password
// where one is set, answers power messages and scrolls an error text along
// its top edge. Full screen, black covers over the other monitors are part
// of it: activity over them closes it as well.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/form.h"
#include "framework/paint_box.h"
#include "framework/timer.h"
#include "saver/monitor_layout.h"
#include "support/run_state.h"

class TForm_SaverCover;

// The messages of the user's input (and the system's commands) that the
// saver's rules decide.
bool IsUserInput(UINT message);

// Left edge of the scrolling error text; 99999 until the first one is drawn.
extern int ErrorScrollX;
constexpr int ErrorScrollUnset = 99999;

class TForm_Saver : public TForm {
public:
    // spanMonitors: full screen, the window spans all monitors instead of
    // covering the primary one.
    explicit TForm_Saver(const sFormTable& table, bool spanMonitors = false);
    ~TForm_Saver() override;

    // Starts scrolling "caption: text" (either part may be missing).
    void ShowError(const char* text);
    void HideError();

    // Writes into the saver's own ".ini" file; a null key removes the
    // section, a null value the key.
    static void WriteIniString(const char* section, const char* key, const char* value);

    // The executable's path with its extension replaced (or extension
    // appended when the path has none). False when it does not fit.
    static bool GetModuleFileWithExt(char* buffer, size_t size, const char* extension);

    // Whether input is consumed instead of closing the saver; the base
    // versions consume nothing.
    virtual int ConsumeMouseInput(UINT message);
    virtual int ConsumeKeyInput(UINT message, WPARAM key);
    // Called each time the error text has scrolled out at the left.
    virtual void ErrorScrollFinished();

    // The saver's rules for a message of user input (and the system's
    // commands and power messages), for this window and its covers: true
    // with the answer when they handled it.
    virtual bool SaverMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Shows or hides the covers of the other monitors.
    void ShowCovers(bool shown);

    TTimer ErrorTimer;
    TPaintBox PaintBox_Main;

    eRunMode Mode;
    int PasswordRequired = 0;
    int InputSuspended = 0;
    POINT LastCursorPos = {0, 0};
    int MoveThreshold = 8;
    int Closing = 0;
    int ErrorShown = 0;
    std::string ErrorCaption;
    std::string ScrollText;
    // Full screen, whether the window spans all monitors, and where it and
    // the covers go.
    const bool SpanMonitors;
    sSaverLayout Layout;
    std::vector<std::unique_ptr<TForm_SaverCover>> Covers;

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void FormCanResize(int& width, int& height, bool& accept);
    void FormShow();
    void FormClose(TCloseAction& action);
    void ErrorTimerTimer();

private:
    bool Watching() const { return Closing == 0 && Mode == rmSaver && InputSuspended == 0; }
    // Mouse moves beyond the tolerance are activity.
    bool MovedBeyondThreshold() const;
};
