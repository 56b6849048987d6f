#pragma once
// A window-message timer owned by a form.
#include <windows.h>

#include <functional>

class TForm;

class TTimer {
public:
    explicit TTimer(TForm& owner, UINT interval = 1000, bool enabled = true);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void SetEnabled(bool enabled);
    bool Enabled() const { return IsEnabled; }
    void SetInterval(UINT interval);
    UINT Interval() const { return Milliseconds; }

    std::function<void()> OnTimer;

private:
    friend class TForm;
    // Starts or stops the system timer to match the properties.
    void Update();

    TForm& Owner;
    UINT Milliseconds;
    bool IsEnabled;
    UINT_PTR Id;
};
