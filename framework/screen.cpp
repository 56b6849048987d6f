#include "framework/screen.h"

TScreen Screen;

HCURSOR CursorHandle(TCursor cursor)
{
    switch (cursor) {
    case crHandPoint:
        return LoadCursor(nullptr, IDC_HAND);
    case crAppStart:
        return LoadCursor(nullptr, IDC_APPSTARTING);
    default:
        return LoadCursor(nullptr, IDC_ARROW);
    }
}

void TScreen::SetCursor(TCursor cursor)
{
    Current = cursor;
    ::SetCursor(CursorHandle(cursor));
}
