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

RECT TScreen::WorkArea() const
{
    RECT area = {};
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) || IsRectEmpty(&area))
        area = {0, 0, Width(), Height()};
    return area;
}

POINT TScreen::CentreFor(int width, int height) const
{
    RECT area = WorkArea();
    return {area.left + (area.right - area.left - width) / 2, area.top + (area.bottom - area.top - height) / 2};
}

void TScreen::SetCursor(TCursor cursor)
{
    Current = cursor;
    ::SetCursor(CursorHandle(cursor));
}
