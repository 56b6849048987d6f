#include "saver/movie_variables.h"

namespace {

std::string OnOff(int32_t setting)
{
    return setting != 0 ? "0" : "2";
}

int32_t Sound3Digit(int32_t setting)
{
    return setting >= 0 && setting <= 2 ? setting : 0;
}

}  // namespace

std::vector<sMovieVariable> MovieVariables(const sSaverDate& today, uint32_t runCount,
                                           const sSoundChoices& choices, bool interactive)
{
    return {
        {"SS_Year", std::to_string(today.Year)},
        {"SS_Month", std::to_string(today.Month)},
        {"SS_Day", std::to_string(today.Day)},
        {"SS_RunCount", std::to_string(runCount)},
        {"SS_Sound", OnOff(choices.Sound)},
        {"SS_Sound3", std::to_string(Sound3Digit(choices.Sound3))},
        {"SS_Music", OnOff(choices.Music)},
        {"SS_Interactive", interactive ? "1" : "0"},
    };
}

int32_t Sound3AfterPlay(int32_t sound3)
{
    return sound3 == 1 ? 2 : sound3;
}
