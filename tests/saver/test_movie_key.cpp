/*
 * Checks how DecideKey turns a key press into an outcome. Two rows are accepted presses, one for
 * each action; every other row changes a single field of such a press and expects EndSaver, so a
 * failing row names the condition that was not honoured.
 */
#include <gtest/gtest.h>

#include "saver/movie_key.h"

TEST(MovieKey, OnlyAPlainPressOfTheMoviesKeyActs)
{
    constexpr uint32_t Space = 0x20;
    // Alt, the password and the error line keep their defaults here. The first two rows rely on
    // those defaults meaning "not set".
    auto press = [](uint8_t action) {
        sKeyPress key;
        key.Key = Space;
        key.MovieLoaded = true;
        key.MovieKey = Space;
        key.MovieKeyAction = action;
        return key;
    };
    const struct {
        const char* Name;
        sKeyPress Press;
        eKeyOutcome Outcome;
    } cases[] = {
        {"interactive key", press(kaInteractive), eKeyOutcome::EnterInteractive},
        {"link key", press(kaOpenLink), eKeyOutcome::OpenLink},
        {"a key without action", press(kaNone), eKeyOutcome::EndSaver},
        {"an unknown action", press(7), eKeyOutcome::EndSaver},
        {"another key", [&] { auto k = press(kaInteractive); k.Key = 'J'; return k; }(), eKeyOutcome::EndSaver},
        {"with Alt", [&] { auto k = press(kaInteractive); k.WithAlt = true; return k; }(), eKeyOutcome::EndSaver},
        {"password set", [&] { auto k = press(kaOpenLink); k.PasswordSet = true; return k; }(), eKeyOutcome::EndSaver},
        {"error line", [&] { auto k = press(kaInteractive); k.ErrorShown = true; return k; }(), eKeyOutcome::EndSaver},
        {"no movie", [&] { auto k = press(kaInteractive); k.MovieLoaded = false; return k; }(), eKeyOutcome::EndSaver},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideKey(c.Press), c.Outcome) << c.Name;
}
