#pragma once
// The CLOSESAVER dialog: after a movie has opened a web site or program,
// the hidden saver waits behind this modeless dialog until the user confirms
// that it may end.
#include <windows.h>

// The dialog template's name in the program's resources.
constexpr const char* CloseSaverTemplate = "CloseSaver";
// The dialog's text control.
constexpr int CloseSaverTextId = 101;

// Creates the dialog (no parent) for saverWindow, captioned with the
// application's title; null when it cannot be created.
HWND CreateCloseSaverDialog(HWND saverWindow);

// OK, Enter, Escape and the close box ask whether to end the saver; Yes
// closes the saver window and the dialog.
INT_PTR CALLBACK CloseSaverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
