#pragma once
// The screen: its size, the part of it windows may take, and the cursor
// shown over the program's windows.
#include <windows.h>

enum TCursor { crDefault, crHandPoint, crAppStart };

class TScreen {
public:
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
    // The primary monitor without the taskbar and the desktop's toolbars;
    // the whole screen when the system cannot tell.
    RECT WorkArea() const;
    // Where a window of width × height is centred in the work area.
    POINT CentreFor(int width, int height) const;

    void SetCursor(TCursor cursor);
    TCursor Cursor() const { return Current; }

private:
    TCursor Current = crDefault;
};

extern TScreen Screen;

// The system cursor of a framework cursor.
HCURSOR CursorHandle(TCursor cursor);
