/*
 * Places the application's windows inside the window that ParentWindow names, after handing the
 * focus back.
 */
#include "support/run_state.h"
#include "support/system_integration.h"

namespace {

void MakeDisabledChild(HWND window)
{
    SetParent(window, ParentWindow);
    // Replaces the whole style, so bits set earlier, such as a caption, are dropped.
    SetWindowLongA(window, GWL_STYLE, WS_CHILD | WS_DISABLED);
}

}  // namespace

void EmbedInPreview(HWND applicationWindow, HWND saverWindow)
{
    // Creating the windows may have taken the focus from whoever had it.
    if (StartupForegroundWindow != nullptr)
        SetForegroundWindow(StartupForegroundWindow);
    ShowWindow(applicationWindow, SW_HIDE);
    MakeDisabledChild(applicationWindow);
    MakeDisabledChild(saverWindow);
    if (ParentWindow != nullptr) {
        RECT client;
        GetClientRect(ParentWindow, &client);
        // A client rectangle starts at 0,0, so right and bottom are its width and height.
        MoveWindow(saverWindow, 0, 0, client.right, client.bottom, FALSE);
    }
}
