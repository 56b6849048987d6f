#pragma once
// The one window procedure of the program's window classes. Each window
// belongs to an object, given as the window's creation parameter and kept
// in the window's user data; the object's handler gets the window's
// messages, and no exception of it unwinds through the system's frames.
#include <windows.h>

#include <exception>
#include <stdexcept>

// Told of an exception that a window's message handling raised; the message
// is then answered 0.
using WindowFailureReport = void (*)(const std::exception& error);

// The window procedure for windows of Target, whose messages go to Handler.
// Messages before the window has its object (and after the object has let
// go of it by clearing the user data) get the system's default handling.
template <typename Target, LRESULT (*Handler)(Target&, HWND, UINT, WPARAM, LPARAM), WindowFailureReport Report>
LRESULT CALLBACK GuardedWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        void* target = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    }
    auto* target = reinterpret_cast<Target*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (target == nullptr) {
        return IsWindowUnicode(window) ? DefWindowProcW(window, message, wParam, lParam)
                                       : DefWindowProcA(window, message, wParam, lParam);
    }
    // The handler may release the target: nothing of it is used afterwards.
    try {
        return Handler(*target, window, message, wParam, lParam);
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        Report(std::runtime_error("unexpected failure"));
    }
    return 0;
}
