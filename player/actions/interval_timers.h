#pragma once
// Functions that scripts have the player call again and again
// (setInterval) or once (setTimeout) by the clock of sScriptHooks::Time.
// A movie has at most MaxIntervals of them at once, and one of them runs at
// most MaxIntervalRunsPerFrame times in a frame however short its period:
// the runs it missed are dropped.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/actions/value.h"

constexpr size_t MaxIntervals = 1000;
constexpr int MaxIntervalRunsPerFrame = 10;
// Arguments beyond this many are not passed.
constexpr size_t MaxIntervalArguments = 256;

struct sInterval {
    // The function to call, or the object whose method Method names.
    cValue Function;
    std::string Method;
    std::vector<cValue> Arguments;
    double Period = 0;  // milliseconds
    double Due = 0;     // clock time of the next run
    bool Repeat = true;
};

class cIntervalTimers {
public:
    // The new interval's id (from 1 on), or 0 when MaxIntervals are alive.
    int Add(sInterval interval);
    void Remove(int id);
    size_t Count() const { return Timers.size(); }

    // Runs the intervals due at now in the order they fall due, those due
    // at the same time in the order they were made; run may clear or make
    // intervals. Stops when run returns false.
    void RunDue(double now, const std::function<bool(const sInterval&)>& run);

private:
    std::map<int, sInterval> Timers;
    int LastId = 0;
};

// setInterval, clearInterval, setTimeout and clearTimeout on the globals,
// adding to and taking from timers.
void AddIntervalFunctions(cObject& globals, int version, const std::shared_ptr<cIntervalTimers>& timers);
