#pragma once
// What the saver tells each movie before it plays: the date, how many
// movies this run has started, the user's sound choices and whether the
// viewer is interacting, as the movie variables "SS_Year" to
// "SS_Interactive".
#include <cstdint>
#include <string>
#include <vector>

struct sSaverDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The user's settings as stored (see the settings dialog).
struct sSoundChoices {
    int32_t Sound = 1;   // effects on (non-zero) or off
    int32_t Sound3 = 0;  // 0 always, 1 once, 2 never
    int32_t Music = 1;   // music on (non-zero) or off
};

struct sMovieVariable {
    const char* Name;
    std::string Value;
};

// The variables in the order they are set. Sound and music read "0" when
// on and "2" when off; a three-way choice outside 0 to 2 counts as 0.
std::vector<sMovieVariable> MovieVariables(const sSaverDate& today, uint32_t runCount,
                                           const sSoundChoices& choices, bool interactive);

// The three-way choice after a movie has started: "once" becomes "never".
int32_t Sound3AfterPlay(int32_t sound3);
