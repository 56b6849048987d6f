#pragma once
// Keeps the state of a device context (origin, clipping, selected objects)
// and puts it back when it goes.
#include <windows.h>

class cSavedDc {
public:
    explicit cSavedDc(HDC dc) : Dc(dc), State(SaveDC(dc)) {}
    ~cSavedDc() { RestoreDC(Dc, State); }
    cSavedDc(const cSavedDc&) = delete;
    cSavedDc& operator=(const cSavedDc&) = delete;

private:
    HDC Dc;
    int State;
};
