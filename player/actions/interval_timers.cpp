#include "player/actions/interval_timers.h"

#include <cmath>
#include <limits>
#include <utility>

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
    std::vector<int> ids;
    for (const auto& [id, interval] : Timers)
        ids.push_back(id);
    for (int id : ids) {
        for (int runs = 0;; ++runs) {
            auto found = Timers.find(id);
            if (found == Timers.end() || found->second.Due > now)
                break;
            if (runs == MaxIntervalRunsPerFrame) {
                found->second.Due = now + found->second.Period;  // the missed runs are dropped
                break;
            }
            // A copy: the run may clear the interval.
            sInterval interval = found->second;
            if (interval.Repeat)
                found->second.Due += interval.Period;
            else
                Timers.erase(found);
            if (!run(interval))
                return;
        }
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
    for (bool repeat : {true, false}) {
        SetNativeMethod(globals, repeat ? "setInterval" : "setTimeout", [weak, repeat](sNativeCall& call) {
            auto list = weak.lock();
            sInterval interval;
            if (list == nullptr || !ReadInterval(call, repeat, interval))
                return cValue();
            int id = list->Add(std::move(interval));
            return id != 0 ? cValue::Number(id) : cValue();
        }, version);
        SetNativeMethod(globals, repeat ? "clearInterval" : "clearTimeout", [weak](sNativeCall& call) {
            double id = call.Number(0);
            if (auto list = weak.lock(); list != nullptr && id >= 1 && id <= std::numeric_limits<int>::max())
                list->Remove(static_cast<int>(id));
            return cValue();
        }, version);
    }
}
