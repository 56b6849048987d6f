#pragma once
// The base window of the screen saver proper: a borderless black window
// over the screen (or inside the preview area) that closes on user
// activity, asks for the screen saver password where one is set, answers
// power messages and scrolls an error text along its top edge.
#include <windows.h>

#include <string>

#include "framework/form.h"
#include "framework/paint_box.h"
#include "framework/timer.h"
#include "support/run_state.h"

// Left edge of the scrolling error text; 99999 until the first one is drawn.
extern int ErrorScrollX;
constexpr int ErrorScrollUnset = 99999;

class TForm_Saver : public TForm {
public:
    explicit TForm_Saver(const sFormTable& table);
    ~TForm_Saver() override = default;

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
