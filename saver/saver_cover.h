#pragma once
// A black window over a monitor that the full-screen saver's movie does not
// cover. It is part of the saver window: user input over it goes to the
// saver's rules, so that it ends the saver as input over the movie does.
#include <windows.h>

#include "framework/form.h"
#include "saver/monitor_layout.h"

class TForm_Saver;

class TForm_SaverCover : public TForm {
public:
    TForm_SaverCover(TForm_Saver& saver, const sScreenRect& bounds);

    // Shown on top of everything without taking the focus, or hidden.
    void SetShown(bool shown);

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    TForm_Saver& Saver;
    sScreenRect Bounds;
};
