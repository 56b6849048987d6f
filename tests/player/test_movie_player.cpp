/*
 * Plays small movies built in memory and checks what comes out of the player: traced lines,
 * variables, the current frame and whether a movie is loaded. The fixture hands the player hooks
 * that append to its own vectors, so a test loads tags, calls Tick once for each frame it wants
 * played and compares what was collected. Scripts run in Tick, not in Load, which leaves room to
 * set variables between the two. The file tests also go through ReadMovieFile and a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/swf_writer.h"
#include "player/movie_file.h"
#include "player/movie_player.h"

namespace {

// A player that records the commands and trace lines of its movie.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() : Player(Hooks()) {}

    // The callbacks hold this fixture's address, so they are good only while the fixture lives
    // where it was built.
    sScriptHooks Hooks()
    {
        sScriptHooks hooks;
        hooks.FSCommand = [this](const std::string& command, const std::string& arguments) {
            Commands.push_back(command + "|" + arguments);
        };
        hooks.Trace = [this](const std::string& line) { Lines.push_back(line); };
        return hooks;
    }

    // Appends the end tag itself; frames must match the ShowFrame tags passed in. A failed ASSERT
    // leaves only this helper, and the test goes on.
    void Load(const std::string& tags, uint16_t frames)
    {
        sTestMovie movie;
        movie.Tags = tags + Tag(0, "");
        movie.FrameCount = frames;
        std::string file = MovieFile(movie);
        std::string error;
        ASSERT_TRUE(Player.Load(reinterpret_cast<const uint8_t*>(file.data()), file.size(), error)) << error;
    }

    std::vector<std::string> Commands;
    std::vector<std::string> Lines;
    // Declared after the vectors so that it is built after them and destroyed before them: its
    // hooks write into both.
    cMoviePlayer Player;
};

}  // namespace

TEST_F(PlayerTest, VariablesSetBeforeTheFirstFrameAreVisibleToItsScript)
{
    Load(DefineSprite(7, 1, ShowFrame()) + PlaceObject2({1, 7, false, false, 0, 0, "box"}) +
             DoAction(Trace(GetVar("SS_RunCount")) + Trace(GetVar("box:size"))) + ShowFrame(),
         1);
    Player.SetVariable("SS_RunCount", "3");
    Player.Tick();
    EXPECT_EQ(Lines, (std::vector<std::string>{"3", "undefined"}));
    // Once the clip exists, dotted and slash paths reach its variables.
    Player.SetVariable("box.size", "big");
    EXPECT_EQ(Player.GetVariable("/box:size"), "big");
}

TEST_F(PlayerTest, FramesLoopStopAndRewind)
{
    Load(DoAction(Trace(PushString("one"))) + ShowFrame() + DoAction(Trace(PushString("two"))) + ShowFrame(), 2);
    // The third tick wraps from the last frame to the first, hence "one" twice.
    for (int tick = 0; tick < 3; ++tick)
        Player.Tick();
    EXPECT_EQ(Lines, (std::vector<std::string>{"one", "two", "one"}));
    Player.Rewind();
    EXPECT_FALSE(Player.IsPlaying());
    Player.Tick();
    EXPECT_EQ(Player.Root()->CurrentFrame(), 0);
    Player.Play();
    Player.Tick();
    EXPECT_EQ(Player.Root()->CurrentFrame(), 1);
}

TEST_F(PlayerTest, TimelinesSendingEachOtherAroundStopWithinTheFrame)
{
    // Frame 1 goes to frame 2 and frame 2 back to frame 1, without end.
    Load(DoAction(OpWith(0x81, U16Bytes(1))) + ShowFrame() + DoAction(OpWith(0x81, U16Bytes(0))) + ShowFrame(), 2);
    Player.Tick();
    // Guards back(), which must not be called on an empty vector.
    ASSERT_FALSE(Lines.empty());
    EXPECT_NE(Lines.back().find("dropped"), std::string::npos);
}

TEST_F(PlayerTest, MovieFilesAreReadWholeOrRefusedWithTheirReason)
{
    namespace fs = std::filesystem;
    // The random suffix keeps test runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("movie_files_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    sTestMovie movie;
    movie.Tags = DoAction(Trace(PushString("read"))) + ShowFrame() + Tag(0, "");
    std::string bytes = MovieFile(movie);
    std::ofstream(folder / "movie.swf", std::ios::binary) << bytes;
    std::ofstream(folder / "huge.swf", std::ios::binary).put('F');
    fs::resize_file(folder / "huge.swf", MaxMovieFileSize + 1);  // sparse: nothing is written
    std::ofstream(folder / "empty.swf", std::ios::binary).flush();

    std::vector<uint8_t> data;
    std::string error;
    ASSERT_TRUE(ReadMovieFile(folder / "movie.swf", data, error)) << error;
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    const struct {
        fs::path Path;
        const char* Reason;
    } refused[] = {
        {folder / "missing.swf", "cannot be opened"},
        {folder, "cannot be opened"},
        {folder / "huge.swf", "is too large"},
    };
    // On entry data still holds the bytes of movie.swf, so the empty check shows that a refused
    // read clears it.
    for (const auto& c : refused) {
        EXPECT_FALSE(ReadMovieFile(c.Path, data, error)) << c.Path;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
        EXPECT_NE(error.find(c.Path.u8string()), std::string::npos) << error;
        EXPECT_TRUE(data.empty());
    }
    ASSERT_TRUE(Player.LoadFile(folder / "movie.swf", error)) << error;
    Player.Tick();
    EXPECT_EQ(Lines, std::vector<std::string>{"read"});
    // A movie is loaded at this point; the failed load must drop it rather than keep it playing.
    EXPECT_FALSE(Player.LoadFile(folder / "empty.swf", error));
    EXPECT_FALSE(Player.IsLoaded());
    fs::remove_all(folder);
}

TEST_F(PlayerTest, AFileThatIsNoMovieLeavesThePlayerEmpty)
{
    std::string error;
    const uint8_t text[] = "plain text, no movie";
    EXPECT_FALSE(Player.Load(text, sizeof text, error));
    EXPECT_FALSE(Player.IsLoaded());
    Player.Tick();  // nothing to do, nothing to break
    EXPECT_EQ(Player.GetVariable("x"), "");
}
