#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/saved_settings.h"
#include "tests/saver/saver_main_fixture.h"

namespace {

class MovingOn : public SaverMainTest {
protected:
    // Two movies that never send "quit"; the first moves on by rule.
    static std::vector<sPackageMovie> TwoPlayingMovies(MovieNextRecord rule)
    {
        std::vector<sPackageMovie> movies = Movies(2);
        for (sPackageMovie& movie : movies)
            movie.Movie.QuitFrame = 0;
        movies[0].Next = rule;
        return movies;
    }
};

}  // namespace

TEST_F(MovingOn, AMoviesRuleMovesOnAsQuitDoesAndQuitStillMovesOn)
{
    const struct {
        const char* Name;
        MovieNextRecord Rule;
        int QuitFrame;  // of the first movie; 0: it never quits
    } cases[] = {
        {"after a second", {mnSeconds, 1}, 0},
        {"after the last frame", {mnAfterLastFrame, 0}, 0},
        {"quit before the seconds", {mnSeconds, 600}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        NextRun();
        std::vector<sPackageMovie> movies = TwoPlayingMovies(c.Rule);
        movies[0].Movie.QuitFrame = c.QuitFrame;
        MakeSaver(movies);
        TForm_Saver_Main& saver = Start();
        ASSERT_TRUE(WaitForPlays(2));
        EXPECT_EQ(PlayedIds(), (std::vector<int>{1, 2}));
        EXPECT_FALSE(FileExists(Dir.File("m1.swf")));
        EXPECT_TRUE(FileExists(Dir.File("m2.swf")));
        EXPECT_EQ(saver.MovieId, 2);
        // The second movie moves on at "quit" only: no timer waits for it.
        EXPECT_FALSE(saver.Timer_Next.Enabled());
    }
}

TEST_F(MovingOn, TheSecondsRuleWaitsForItsSecondsOnAWindowTimer)
{
    MakeSaver(TwoPlayingMovies({mnSeconds, 600}));
    TForm_Saver_Main& saver = Start();
    ASSERT_TRUE(WaitForPlays(1));
    EXPECT_TRUE(saver.Timer_Next.Enabled());
    EXPECT_EQ(saver.Timer_Next.Interval(), 600000u);
    // The window's timer runs out.
    saver.Timer_Next.OnTimer();
    ASSERT_TRUE(WaitForPlays(2));
    EXPECT_FALSE(FileExists(Dir.File("m1.swf")));
}

TEST_F(MovingOn, NoRuleTakesTheMovieFromAnInteractiveViewer)
{
    cSavedSystemParameter timeout(SPI_GETSCREENSAVETIMEOUT, SPI_SETSCREENSAVETIMEOUT, 600);
    std::vector<sPackageMovie> movies = TwoPlayingMovies({mnSeconds, 600});
    movies[0].KeyAction = kaInteractive;
    movies[0].KeyCode = 'K';
    MakeSaver(movies);
    TForm_Saver_Main& saver = Start();
    ASSERT_TRUE(WaitFor([&] { return !Logged("command=key, args=").empty(); }));
    ASSERT_NE(saver.ConsumeKeyInput(WM_KEYDOWN, 'K'), 0);
    ASSERT_EQ(saver.Interactive, 1);

    // The seconds run out while the viewer plays: the movie stays.
    saver.Timer_Next.OnTimer();
    PumpMessages(200);
    EXPECT_EQ(PlayedIds().size(), 1u);
    EXPECT_FALSE(saver.Timer_Next.Enabled());
    EXPECT_TRUE(FileExists(Dir.File("m1.swf")));

    // Interactive mode ends and the movie starts again, and so do its seconds.
    saver.Timer_Restart.OnTimer();
    EXPECT_EQ(saver.Interactive, 0);
    EXPECT_TRUE(saver.Timer_Next.Enabled());
    saver.Timer_Next.OnTimer();
    ASSERT_TRUE(WaitForPlays(2));
    EXPECT_EQ(PlayedIds(), (std::vector<int>{1, 2}));
}
