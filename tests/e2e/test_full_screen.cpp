#include "tests/e2e/whole_program.h"

namespace {

const std::vector<sTestSaverMovie> ThreeMovies = {{Red}, {Green}, {Blue}};

}  // namespace

TEST_F(WholeProgram, FullScreenPlaysMovieOneThenTheOthersAndEndsOnAMouseMove)
{
    std::string saver = Build(ThreeMovies);
    auto process = Start(saver, "/s");
    EXPECT_EQ(WaitForScreenColor({Red, Green, Blue}, 20000), Red) << "movie 1 plays first";
    EXPECT_TRUE(MovieFilesLeft(3)) << "the playing movie's file";
    uint32_t next = WaitForScreenColor({Green, Blue}, 20000);
    EXPECT_TRUE(next == Green || next == Blue) << std::hex << ScreenColor();
    MoveMouseBy(9);
    MoveMouseBy(9);
    EXPECT_TRUE(process->WaitForEnd(15000));
    EXPECT_EQ(process->ExitCode(), 0u);
    EXPECT_FALSE(MovieFilesLeft(3));
}

TEST_F(WholeProgram, AKeyEndsTheSaver)
{
    std::string saver = Build(ThreeMovies);
    auto process = Start(saver, "/s");
    ASSERT_EQ(WaitForScreenColor({Red}, 20000), Red);
    PressKey('Q');
    EXPECT_TRUE(process->WaitForEnd(15000));
    EXPECT_FALSE(MovieFilesLeft(3));
}

TEST_F(WholeProgram, AMovieWithASecondsRuleGivesWayToTheNextWithoutQuit)
{
    sTestSaverMovie timed(Red), plain(Green);
    timed.Frames = plain.Frames = 1200;  // far longer than the test: neither sends "quit"
    timed.Next = "2";
    auto process = Start(Build({timed, plain}), "/s");
    ASSERT_EQ(WaitForScreenColor({Red, Green}, 20000), Red);
    EXPECT_EQ(WaitForScreenColor({Green}, 20000), Green);
    EXPECT_FALSE(FileExists(Scratch.File(TestMovieFileName(0)))) << "the first movie's file is gone";
    EXPECT_TRUE(FileExists(Scratch.File(TestMovieFileName(1))));
    PressKey('Q');
    EXPECT_TRUE(process->WaitForEnd(15000));
}

TEST_F(WholeProgram, ASecondStartEndsAtOnceAndTheFirstKeepsRunning)
{
    std::string saver = Build(ThreeMovies);
    auto first = Start(saver, "/s");
    ASSERT_EQ(WaitForScreenColor({Red}, 20000), Red);
    auto second = Start(saver, "/s");
    EXPECT_TRUE(second->WaitForEnd(15000));
    EXPECT_EQ(second->ExitCode(), 0u);
    EXPECT_FALSE(first->WaitForEnd(500)) << "the first instance keeps running";
}

TEST_F(WholeProgram, OnlyTheExactInteractiveCommandLineTakesKeysToTheMovie)
{
    struct sCase {
        const char* Arguments;
        bool Interactive;
    };
    const sCase cases[] = {{"/s /i", true}, {"/S /I", true}, {"/s/i", false}, {"/s  /i", false}};
    std::string saver = Build(ThreeMovies);
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.Arguments);
        auto process = Start(saver, c.Arguments);
        ASSERT_EQ(WaitForScreenColor({Red}, 20000), Red);
        PressKey('Q');
        EXPECT_EQ(process->WaitForEnd(4000), !c.Interactive);
    }
}

TEST_F(WholeProgram, AnInteractiveMovieCountsTheClicksOnItsButtonInAField)
{
    sTestSaverMovie counter(Green);
    counter.Frames = 360;
    counter.Content = CounterContent();
    auto process = Start(Build({counter}), "/s /i");
    ASSERT_EQ(WaitForScreenColor({Green}, 20000), Green);
    // The second cell of the top row of a digit: ink in 0 and 2, none in 1.
    const POINT cell = StagePoint(252, 72);
    constexpr uint32_t Ink = 0x2040E0, Paper = 0xFFFFFF;
    EXPECT_EQ(WaitForScreenColor({Ink}, 5000, cell), Ink);
    ClickAt(StagePoint(100, 140));
    EXPECT_EQ(WaitForScreenColor({Paper}, 5000, cell), Paper) << "the field shows 1";
    ClickAt(StagePoint(100, 150));
    EXPECT_EQ(WaitForScreenColor({Ink}, 5000, cell), Ink) << "the field shows 2";
    EXPECT_FALSE(process->WaitForEnd(100)) << "clicks in interactive mode do not end the saver";
}

TEST_F(WholeProgram, ADamagedPackageShowsTheErrorFullScreenAndThePreviewEndsSilently)
{
    std::string saver = Build(ThreeMovies);
    DamagePackage(saver);
    auto preview = Start(saver, "/p 1234");
    EXPECT_TRUE(preview->WaitForEnd(15000));
    auto process = Start(saver, "/s");
    EXPECT_FALSE(process->WaitForEnd(4000)) << "the error line scrolls until the user ends the saver";
    EXPECT_NE(FindWindowA("TForm_Saver_Main", nullptr), nullptr);
    MoveMouseBy(9);
    MoveMouseBy(9);
    EXPECT_TRUE(process->WaitForEnd(15000));
}

TEST_F(WholeProgram, AnOpenLinkKeyHidesTheSaverBehindTheCloseDialogUntilTheUserConfirms)
{
    sTestSaverMovie linking(Red);
    linking.Frames = 600;  // plays on until the test ends it
    linking.KeyAction = "open-link";
    linking.Key = "space";
    // A document that is not there: the launch is recorded as failed and
    // starts nothing, and the saver waits for the user all the same.
    linking.Link = Scratch.File("missing.vmxdoc");
    std::string saver = Build({linking}, "link");
    auto process = Start(saver, "/s");
    ASSERT_EQ(WaitForScreenColor({Red}, 20000), Red);
    PressKey(VK_SPACE);

    HWND dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = FindWindowA("#32770", "E2E link")) != nullptr; }, 15000));
    EXPECT_TRUE(WaitUntil([] { return !IsWindowVisible(FindWindowA("TForm_Saver_Main", nullptr)); }, 5000));
    EXPECT_FALSE(process->WaitForEnd(1000)) << "the saver waits behind the dialog";
    EXPECT_TRUE(MovieFilesLeft(1));
    char record[MAX_PATH] = {};
    GetPrivateProfileStringA("ShellExecute", "Command", "", record, sizeof record, Scratch.File("link.ini").c_str());
    EXPECT_EQ(record, linking.Link);

    // Enter is the dialog's OK; the confirmation box's first button is Yes.
    SetForegroundWindow(dialog);
    PressKey(VK_RETURN);
    HWND confirmation = nullptr;
    ASSERT_TRUE(
        WaitUntil([&] { return (confirmation = FindWindowA("#32770", "Close Screensaver")) != nullptr; }, 15000));
    SetForegroundWindow(confirmation);
    PressKey(VK_RETURN);
    EXPECT_TRUE(process->WaitForEnd(15000));
    EXPECT_FALSE(MovieFilesLeft(1));
}
