/*
 * Checks the variables that a movie receives as text: their names and order, the decimal form of
 * the numbers and the coding of the sound choices. MovieVariables builds the whole list from its
 * arguments, and ValueOf picks one entry by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "saver/movie_variables.h"

namespace {

std::string ValueOf(const std::vector<sMovieVariable>& variables, const std::string& name)
{
    for (const sMovieVariable& variable : variables) {
        if (name == variable.Name)
            return variable.Value;
    }
    // A visible text instead of an empty one tells a missing name from a variable without a value
    // when a comparison fails.
    return "(missing)";
}

}  // namespace

TEST(MovieVariables, NamesInOrderWithTheDateAndTheRunCount)
{
    // The run count lies above 2147483647, so a detour through a signed 32-bit number would show
    // up as a different text.
    auto variables = MovieVariables({2026, 12, 16}, 4000000000u, {}, false);
    std::vector<std::string> names;
    for (const sMovieVariable& variable : variables)
        names.push_back(variable.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"SS_Year", "SS_Month", "SS_Day", "SS_RunCount", "SS_Sound",
                                               "SS_Sound3", "SS_Music", "SS_Interactive"}));
    EXPECT_EQ(ValueOf(variables, "SS_Year"), "2026");
    EXPECT_EQ(ValueOf(variables, "SS_Month"), "12");
    EXPECT_EQ(ValueOf(variables, "SS_Day"), "16");
    EXPECT_EQ(ValueOf(variables, "SS_RunCount"), "4000000000");
}

TEST(MovieVariables, TheUsersChoicesAndInteractiveMode)
{
    const struct {
        // Sound and Music are sent inverted, 1 as "0" and 0 as "2", while Sound3 passes through as
        // 0, 1 or 2.
        sSoundChoices Choices;
        bool Interactive;
        const char *Sound, *Sound3, *Music, *InteractiveText;
    } cases[] = {
        {{1, 0, 1}, false, "0", "0", "0", "0"},
        {{0, 1, 0}, true, "2", "1", "2", "1"},
        {{5, 2, -3}, false, "0", "2", "0", "0"},  // any non-zero is on
        {{1, 3, 1}, false, "0", "0", "0", "0"},   // a three-way value outside 0..2 counts as 0
        {{1, -1, 1}, false, "0", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        auto variables = MovieVariables({2000, 1, 1}, 0, c.Choices, c.Interactive);
        SCOPED_TRACE(testing::Message() << c.Choices.Sound << "/" << c.Choices.Sound3 << "/" << c.Choices.Music);
        EXPECT_EQ(ValueOf(variables, "SS_Sound"), c.Sound);
        EXPECT_EQ(ValueOf(variables, "SS_Sound3"), c.Sound3);
        EXPECT_EQ(ValueOf(variables, "SS_Music"), c.Music);
        EXPECT_EQ(ValueOf(variables, "SS_Interactive"), c.InteractiveText);
    }
}

TEST(MovieVariables, OnceBecomesNeverAfterAPlay)
{
    EXPECT_EQ(Sound3AfterPlay(0), 0);
    // Only 1 changes; 0 and 2 come back as they are.
    EXPECT_EQ(Sound3AfterPlay(1), 2);
    EXPECT_EQ(Sound3AfterPlay(2), 2);
}
