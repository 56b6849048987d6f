#include "player/actions/interval_timers.h"

#include <cmath>
#include <limits>
#include <utility>

#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/native.h"

int cIntervalTimers::Add(sInterval interval)
{
    if (Timers.size() >= MaxIntervals || LastId == std::numeric_limits<int>::max())
        return 0;
    Timers.emplace(++LastId, std::move(interval));
    return LastId;
}

void cIntervalTimers::Remove(int id)
{
    Timers.erase(id);
}

void cIntervalTimers::RunDue(double now, const std::function<bool(const sInterval&)>& run)
{
    // Each run takes the interval due first; the counts bound how often one
    // interval runs in this frame.
    std::map<int, int> runs;
    for (;;) {
        auto next = Timers.end();
        for (auto timer = Timers.begin(); timer != Timers.end(); ++timer) {
            if (timer->second.Due <= now && (next == Timers.end() || timer->second.Due < next->second.Due))
                next = timer;
        }
        if (next == Timers.end())
            return;
        if (++runs[next->first] > MaxIntervalRunsPerFrame) {
            next->second.Due = now + next->second.Period;  // the missed runs are dropped
            continue;
        }
        // A copy: the run may clear the interval.
        sInterval interval = next->second;
        if (interval.Repeat)
            next->second.Due += interval.Period;
        else
            Timers.erase(next);
        if (!run(interval))
            return;
    }
}

namespace {

// The interval a call's arguments describe: the function (or an object and
// the name of its method), the period, then the arguments to pass.
bool ReadInterval(const sNativeCall& call, bool repeat, sInterval& interval)
{
    size_t next = 1;
    interval.Function = call.Argument(0);
    if (!interval.Function.Is(eValueKind::Object))
        return false;
    if (!interval.Function.AsObject()->IsCallable()) {
        interval.Method = call.Text(1);
        next = 2;
    }
    double period = call.Number(next);
    interval.Period = std::isfinite(period) && period > 1 ? period : 1;
    for (size_t i = next + 1; i < call.Arguments.size() && i < next + 1 + MaxIntervalArguments; ++i)
        interval.Arguments.push_back(call.Arguments[i]);
    interval.Due = (call.Hooks.Time ? call.Hooks.Time() : 0) + interval.Period;
    interval.Repeat = repeat;
    return true;
}

}  // namespace

void AddIntervalFunctions(cObject& globals, int version, const std::shared_ptr<cIntervalTimers>& timers)
{
    // The functions hold the timers weakly: the player owns them.
    std::weak_ptr<cIntervalTimers> weak = timers;
    auto start = [weak](bool repeat) {
        return [weak, repeat](sNativeCall& call) {
            auto list = weak.lock();
            sInterval interval;
            if (list == nullptr || !ReadInterval(call, repeat, interval))
                return cValue();
            int id = list->Add(std::move(interval));
            return id != 0 ? cValue::Number(id) : cValue();
        };
    };
    // clearTimeout is clearInterval under another name.
    BuiltinsOf(globals, version).Declare(globals, {
        Member::Method("setInterval", Member::Hidden, start(true)),
        Member::Method("clearInterval", Member::Hidden, [weak](sNativeCall& call) {
            double id = call.Number(0);
            if (auto list = weak.lock(); list != nullptr && id >= 1 && id <= std::numeric_limits<int>::max())
                list->Remove(static_cast<int>(id));
            return cValue();
        }),
        Member::Method("setTimeout", Member::Hidden, start(false)),
        Member::Alias("clearTimeout", Member::Hidden, "clearInterval"),
    });
}
