#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/image/bmp_writer.h"
#include "tests/saver/saver_main_fixture.h"

namespace {

using PlaybackWindow = SaverMainTest;

// The start of every playback failure message.
std::string Requirement(int required)
{
    return "This screensaver requires Macromedia(tm) Flash Player version " + std::to_string(required) +
           " or better. Download the Flash Player from " + std::string(FlashDownloadAddress);
}

std::string CaptionOfThisProgram()
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    std::string name = self;
    // "C:\t\saver.exe" becomes "saver.exe" here and "saver" below. Without a backslash rfind gives
    // npos, and adding 1 wraps to 0, which keeps the whole name.
    name = name.substr(name.rfind('\\') + 1);
    return name.substr(0, name.rfind('.'));
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length check comes first because the subtraction of sizes would wrap around for a text
    // shorter than the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Ends the current pass of the error line at its next step.
void FinishErrorPass(TForm_Saver_Main& saver)
{
    // A text 300 pixels wide is put at -299, which leaves one column of it in view, so the next
    // step to the left completes the pass.
    ErrorScrollX = 1 - saver.PaintBox_Main.Canvas.TextWidth(saver.ScrollText);
}

}  // namespace

TEST_F(PlaybackWindow, MovieOneFirstThenCyclesOfTheOthersThatNeverRepeatAtTheirBoundary)
{
    for (int count : {3, 5}) {
        SCOPED_TRACE(count);
        NextRun();
        MakeSaver(Movies(count));
        TForm_Saver_Main& saver = Start();
        EXPECT_EQ(saver.MovieCount, count);
        const size_t cycle = static_cast<size_t>(count - 1);
        // One play of movie 1 and four full cycles: 9 plays for 3 movies, 17 for 5.
        ASSERT_TRUE(WaitForPlays(1 + 4 * cycle));
        std::vector<int> ids = PlayedIds();
        EXPECT_EQ(ids[0], 1);
        std::vector<int> others;
        for (int id = 2; id <= count; ++id)
            others.push_back(id);
        // More plays than awaited may be in the log. The condition admits complete cycles only, so
        // a started one at the end is left out.
        for (size_t start = 1; start + cycle <= ids.size(); start += cycle) {
            std::vector<int> played(ids.begin() + static_cast<std::ptrdiff_t>(start),
                                    ids.begin() + static_cast<std::ptrdiff_t>(start + cycle));
            std::sort(played.begin(), played.end());
            EXPECT_EQ(played, others) << "cycle from play " << start;
            EXPECT_NE(ids[start], ids[start - 1]) << "play " << start;
        }
        // The run count counts the movies started by this window, from 0.
        std::vector<std::string> reports = Reports();
        // A report comes later than the play it belongs to, so there may be fewer reports than
        // plays; those present are checked, up to eight.
        for (size_t i = 0; i < std::min<size_t>(reports.size(), 8); ++i)
            EXPECT_EQ(ReportValue(reports[i], "SS_RunCount"), std::to_string(i)) << reports[i];
    }
}

TEST_F(PlaybackWindow, OneMovieIsPlayedAgainAndTwoMoviesEndWithTheSecondRepeated)
{
    const struct {
        int count;
        std::vector<int> ids;
    } cases[] = {{1, {1, 1, 1, 1}}, {2, {1, 2, 2, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        NextRun();
        MakeSaver(Movies(c.count));
        Start();
        ASSERT_TRUE(WaitForPlays(c.ids.size()));
        std::vector<int> ids = PlayedIds();
        // Drops plays that were logged beyond the expected ones before the list was read.
        ids.resize(c.ids.size());
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(PlaybackWindow, OnlyTheFirstThirtyMoviesArePlayed)
{
    MakeSaver(Movies(31));
    TForm_Saver_Main& saver = Start();
    EXPECT_EQ(saver.MovieCount, 30);
    // Movie 1 opens the show and is no card of the deck, so 30 movies leave 29 cards with the ids
    // 2 to 30.
    ASSERT_EQ(saver.Deck.Size(), 29);
    std::vector<int> deck(saver.Deck.Cards(), saver.Deck.Cards() + saver.Deck.Size());
    std::sort(deck.begin(), deck.end());
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(deck[static_cast<size_t>(i)], i + 2);
}

TEST_F(PlaybackWindow, TheMovieSeesTheDateTheRunCountAndTheUsersChoices)
{
    // With sound and music both off the player plays no sound itself.
    const struct {
        int sound, sound3, music;
        const char *soundText, *sound3Text, *musicText;
        bool playsSound;
    } cases[] = {
        {1, 0, 1, "0", "0", "0", true},
        {0, 2, 0, "2", "2", "2", false},
        {0, 0, 1, "2", "0", "0", true},
        {1, 2, 0, "0", "2", "2", true},
        {5, 9, 7, "0", "0", "0", true},  // any other stored choice: sound on, the default "always"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + " " + std::to_string(c.sound3) + " " + std::to_string(c.music));
        NextRun();
        MakeSaver(Movies(1));
        StoreSettings(c.sound, c.sound3, c.music);
        // Read before the start so that it can be compared with the date in the first report.
        SYSTEMTIME before;
        GetLocalTime(&before);
        Start();
        ASSERT_TRUE(WaitForReports(2));
        std::string first = Reports()[0];
        EXPECT_EQ(ReportValue(first, "SS_Year"), std::to_string(before.wYear)) << first;
        EXPECT_EQ(ReportValue(first, "SS_Month"), std::to_string(before.wMonth)) << first;
        EXPECT_EQ(ReportValue(first, "SS_Day"), std::to_string(before.wDay)) << first;
        EXPECT_EQ(ReportValue(first, "SS_RunCount"), "0");
        EXPECT_EQ(ReportValue(first, "SS_Sound"), c.soundText);
        EXPECT_EQ(ReportValue(first, "SS_Sound3"), c.sound3Text);
        EXPECT_EQ(ReportValue(first, "SS_Music"), c.musicText);
        EXPECT_EQ(ReportValue(first, "SS_Interactive"), "0");
        EXPECT_EQ(ReportValue(Reports()[1], "SS_RunCount"), "1");
        ASSERT_NE(Saver->Flash, nullptr);
        EXPECT_EQ(Saver->Flash->SoundEnabled(), c.playsSound);
        // The trace lines name what was sent.
        std::vector<std::string> sent = Logged("SetVariable: ");
        // Each play sends eight variables, so the first eight lines belong to the first play;
        // later plays may have added more.
        ASSERT_GE(sent.size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            std::string name = MovieVariableNames[i];
            // A trace line is the name, an equals sign, the value and a period, such as
            // "SS_RunCount=0.".
            EXPECT_EQ(sent[i], name + "=" + ReportValue(first, name) + ".");
        }
    }
}

TEST_F(PlaybackWindow, TheChoiceToPlaySoundOnceTurnsIntoNeverInMemoryOnly)
{
    MakeSaver(Movies(1));
    StoreSettings(1, 1, 1);
    Start();
    ASSERT_TRUE(WaitForReports(2));
    EXPECT_EQ(ReportValue(Reports()[0], "SS_Sound3"), "1");
    EXPECT_EQ(ReportValue(Reports()[1], "SS_Sound3"), "2");
    EXPECT_EQ(UserSettings.Sound3, 2);
    // A second settings object reads the store again. It still finds 1 while the shared
    // UserSettings has moved to 2, so the next start of the saver plays the sound once more.
    cUserSettings stored;
    stored.LoadSettings();
    EXPECT_EQ(stored.Sound3, 1);
}

TEST_F(PlaybackWindow, ASecondShowChangesNothing)
{
    MakeSaver(Movies(1));
    TForm_Saver_Main& saver = Start();
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_EQ(saver.Shown, 1);
    // Moves the pointer away from 200, 200, where the first Show recorded it. Had the second Show
    // run its setup again, LastCursorPos would now be 205, 205.
    SetCursorPos(205, 205);
    PumpMessages(100);
    saver.Show();
    EXPECT_EQ(saver.LastCursorPos.x, 200);
    EXPECT_EQ(saver.LastCursorPos.y, 200);
    RECT bounds;
    GetWindowRect(saver.Handle, &bounds);
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_TRUE(GetWindowLongA(saver.Handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(PlaybackWindow, APlayerOlderThanThePackageRequiresIsReportedWithBothVersions)
{
    // The player reports version 8, so 8 is the boundary that still plays, and 9 and 10 fail.
    for (int required : {8, 9, 10}) {
        SCOPED_TRACE(required);
        NextRun();
        MakeSaver(Movies(1), static_cast<uint32_t>(required));
        TForm_Saver_Main& saver = Start();
        ASSERT_TRUE(WaitForPlays(1));
        // The play is logged before its outcome is known; pumping messages lets a failure reach
        // the error line first.
        PumpMessages(200);
        if (required == 8) {
            EXPECT_EQ(saver.ErrorShown, 0);
            EXPECT_NE(saver.Flash, nullptr);
        } else {
            EXPECT_EQ(saver.ErrorShown, 1);
            EXPECT_EQ(saver.ScrollText, CaptionOfThisProgram() + ": " + Requirement(required) +
                                            ". Version detected=8. ");
            EXPECT_EQ(saver.Flash, nullptr);
            // A failed play gives up the player control but keeps the movie object, and the main
            // timer stands still while the error line shows.
            EXPECT_NE(saver.Movie, nullptr);
            EXPECT_FALSE(saver.Timer_Main.Enabled());
        }
    }
}

TEST_F(PlaybackWindow, EachPassOfTheErrorLineTriesThePlayAgain)
{
    MakeSaver(Movies(1), 9);
    TForm_Saver_Main& saver = Start();
    ASSERT_TRUE(WaitForPlays(1));
    for (size_t tries = 2; tries <= 3; ++tries) {
        ASSERT_TRUE(WaitFor([&] { return saver.ErrorShown == 1; }));
        // While the error line shows no new play begins, so the log still holds one play when the
        // second try is due. Ending the pass is what starts that try, and the loop then does the
        // same for the third.
        EXPECT_EQ(PlayedIds().size(), tries - 1);
        FinishErrorPass(saver);
        ASSERT_TRUE(WaitForPlays(tries));
    }
    EXPECT_TRUE(WaitFor([&] { return saver.ErrorShown == 1; }));
    EXPECT_TRUE(EndsWith(saver.ScrollText, ". Version detected=8. "));
}

TEST_F(PlaybackWindow, APackageWithoutMoviesSaysSoAndThenReportsWhatFails)
{
    MakeSaver({});
    TForm_Saver_Main& saver = Start();
    EXPECT_EQ(saver.MovieCount, 0);
    EXPECT_EQ(saver.ErrorShown, 1);
    EXPECT_FALSE(saver.Timer_Main.Enabled());
    EXPECT_EQ(saver.ScrollText,
              CaptionOfThisProgram() + ": Error loading screensaver: file is corrupt. Please reinstall.");
    FinishErrorPass(saver);
    // The package's failure is not the player's: no word of installing one.
    std::string unpackFailure = CaptionOfThisProgram() + ": The movie cannot be unpacked: Pak not found.";
    EXPECT_TRUE(WaitFor([&] { return saver.ScrollText == unpackFailure; })) << saver.ScrollText;
    EXPECT_EQ(saver.Movie, nullptr);
}

TEST_F(PlaybackWindow, MovieFilesLiveFromTheirPlayUntilQuitOrClose)
{
    std::vector<sPackageMovie> movies = Movies(2);
    movies[1].Movie.QuitFrame = 0;  // m2 plays on
    MakeSaver(movies);
    TForm_Saver_Main& saver = Start();
    ASSERT_TRUE(WaitForReports(1));
    EXPECT_TRUE(FileExists(Dir.File("m1.swf")));
    ASSERT_TRUE(WaitForPlays(2));
    ASSERT_TRUE(WaitFor([&] { return !Logged("command=key").empty(); }));
    // A movie's file goes when the next movie takes over, and the last one goes when the key
    // closes the saver.
    EXPECT_FALSE(FileExists(Dir.File("m1.swf")));
    EXPECT_TRUE(FileExists(Dir.File("m2.swf")));

    SendMessageA(saver.Handle, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(saver.Closing, 1);
    EXPECT_FALSE(FileExists(Dir.File("m2.swf")));
    EXPECT_EQ(saver.Movie, nullptr);
    EXPECT_EQ(saver.Flash, nullptr);
    EXPECT_FALSE(saver.Timer_Main.Enabled());
    EXPECT_FALSE(saver.Visible());
}

TEST_F(PlaybackWindow, QuitInAnyLetterCaseMovesOnAndOtherCommandsAreOnlyTraced)
{
    // "quit2" begins with the accepted word and must not count, so the whole command has to match,
    // apart from letter case.
    const struct {
        const char* command;
        bool movesOn;
    } cases[] = {{"quit", true}, {"QUIT", true}, {"Quit", true}, {"quit2", false}, {"next", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        NextRun();
        std::vector<sPackageMovie> movies = Movies(2);
        movies[0].Movie.QuitCommand = c.command;
        MakeSaver(movies);
        Start();
        ASSERT_TRUE(WaitFor([&] { return !Logged(std::string("command=") + c.command + ", args=").empty(); }));
        // Leaves time for a next movie to start. Without the pause, a command that wrongly moves
        // on could go unnoticed.
        PumpMessages(300);
        EXPECT_EQ(PlayedIds().size() > 1, c.movesOn);
    }
}

TEST_F(PlaybackWindow, CommandsDuringACloseAreOnlyTraced)
{
    std::vector<sPackageMovie> movies = Movies(2);
    movies[0].Movie.QuitFrame = 0;
    MakeSaver(movies);
    TForm_Saver_Main& saver = Start();
    ASSERT_TRUE(WaitForPlays(1));
    // Imitates a close under way and then delivers a quit as the player would. MovieId and
    // RunCount staying at 1 show that no next movie was started.
    saver.Closing = 1;
    saver.FlashMovieFSCommand(L"quit", L"late");
    EXPECT_EQ(Logged("command=quit, args=").size(), 1u);
    EXPECT_EQ(Logged("command=quit, args=")[0], "late");
    EXPECT_EQ(saver.MovieId, 1);
    EXPECT_EQ(saver.RunCount, 1u);
    EXPECT_TRUE(FileExists(Dir.File("m1.swf")));
    // Puts the window back into its ordinary state before the fixture cleans up.
    saver.Closing = 0;
}

TEST_F(PlaybackWindow, ThePreviewShowsThePictureAndPlaysNothing)
{
    sTestBmp bmp;
    bmp.Width = 16;
    bmp.Height = 16;
    // Bitmap pixels are stored as blue, green, red, so these bytes make a red picture. A row takes
    // 16 * 3 = 48 bytes, a multiple of four, and needs no padding. The braces matter: built from a
    // string literal, the text would end at the first null.
    for (int i = 0; i < 16 * 16; ++i)
        bmp.Data += std::string{'\x00', '\x00', '\xFF'};  // blue, green, red
    cTestTexts texts(500);
    std::vector<sTestObject> picture = PictureObjects(7, 1, 8, texts);
    picture.push_back({PakTypes::ImageData, 8, BmpFile(bmp)});
    MakeSaver(Movies(1), 5, picture, 7);

    HWND parent = CreateWindowA("STATIC", "preview area", WS_POPUP | WS_VISIBLE, 50, 50, 152, 112, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    // RunMode and ParentWindow have to be set before Start, as the window is created for the
    // preview area from them.
    RunMode = rmPreview;
    ParentWindow = parent;
    TForm_Saver_Main& saver = Start();
    PumpMessages(500);
    EXPECT_FALSE(saver.Timer_Main.Enabled());
    EXPECT_EQ(saver.Flash, nullptr);
    EXPECT_EQ(saver.Movie, nullptr);
    EXPECT_TRUE(PlayedIds().empty());
    EXPECT_FALSE(FileExists(Dir.File("m1.swf")));
    ASSERT_NE(saver.PreviewImage.Pixels, nullptr);
    // What is drawn reaches the screen a little later under Wine.
    RedrawWindow(saver.Handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC screen = GetDC(nullptr);
    // The parent's corner is at 50, 50, so this point lies 5 pixels inside the picture. The point
    // checked next is 100 pixels in, beyond the 16 by 16 picture, where the background is black.
    EXPECT_TRUE(WaitFor([&] { return GetPixel(screen, 55, 55) == RGB(255, 0, 0); }, 3000));
    EXPECT_EQ(GetPixel(screen, 50 + 100, 50 + 100), RGB(0, 0, 0));
    ReleaseDC(nullptr, screen);
    // The saver goes first, because destroying a parent window destroys its child windows too and
    // would leave the saver with a dead handle.
    Saver.reset();
    DestroyWindow(parent);
}
