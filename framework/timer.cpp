#include "framework/timer.h"

#include <algorithm>

#include "framework/form.h"

namespace {

UINT_PTR NextTimerId = 1;

}  // namespace

TTimer::TTimer(TForm& owner, UINT interval, bool enabled)
    : Owner(owner), Milliseconds(interval), IsEnabled(enabled), Id(NextTimerId++)
{
    Owner.Timers.push_back(this);
    Update();
}

TTimer::~TTimer()
{
    KillTimer(Owner.Handle, Id);
    Owner.Timers.erase(std::remove(Owner.Timers.begin(), Owner.Timers.end(), this), Owner.Timers.end());
}

void TTimer::SetEnabled(bool enabled)
{
    IsEnabled = enabled;
    Update();
}

void TTimer::SetInterval(UINT interval)
{
    Milliseconds = interval;
    Update();
}

void TTimer::Update()
{
    if (IsEnabled && Milliseconds > 0)
        SetTimer(Owner.Handle, Id, Milliseconds, nullptr);
    else
        KillTimer(Owner.Handle, Id);
}
