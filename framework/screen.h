#pragma once
// The screen: its size and the cursor shown over the program's windows.
#include <windows.h>

enum TCursor { crDefault, crHandPoint, crAppStart };

class TScreen {
public:
    int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
    int Height() const { return GetSystemMetrics(SM_CYSCREEN); }

    void SetCursor(TCursor cursor);
    TCursor Cursor() const { return Current; }

private:
    TCursor Current = crDefault;
};

extern TScreen Screen;

// The system cursor of a framework cursor.
HCURSOR CursorHandle(TCursor cursor);
