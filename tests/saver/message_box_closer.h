#pragma once
// Answers the first message box owned by a window: from a thread of its
// own, since the box runs a modal loop on the window's thread. It keeps the
// box's title and text and presses OK.
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class cMessageBoxCloser {
public:
    explicit cMessageBoxCloser(HWND owner) : Owner(owner), Worker([this] { Watch(); }) {}
    ~cMessageBoxCloser()
    {
        Stop = true;
        Worker.join();
    }
    cMessageBoxCloser(const cMessageBoxCloser&) = delete;
    cMessageBoxCloser& operator=(const cMessageBoxCloser&) = delete;

    bool Closed() const { return Done; }
    // Valid once Closed() is true.
    const std::string& Title() const { return BoxTitle; }
    const std::string& Text() const { return BoxText; }

private:
    // The text of a message box is its control 0xFFFF.
    static constexpr int TextControl = 0xFFFF;

    void Watch()
    {
        while (!Stop) {
            HWND box = FindBox();
            if (box != nullptr) {
                BoxTitle = WindowText(box);
                BoxText = WindowText(GetDlgItem(box, TextControl));
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                Done = true;
                return;
            }
            Sleep(20);
        }
    }

    HWND FindBox() const
    {
        for (HWND window = FindWindowExA(nullptr, nullptr, "#32770", nullptr); window != nullptr;
             window = FindWindowExA(nullptr, window, "#32770", nullptr)) {
            if (GetWindow(window, GW_OWNER) == Owner && IsWindowVisible(window))
                return window;
        }
        return nullptr;
    }

    static std::string WindowText(HWND window)
    {
        char text[1024] = {};
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    const HWND Owner;
    std::string BoxTitle;
    std::string BoxText;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Done{false};
    std::thread Worker;
};
