// What movies play, heard through the mixer as a capture: event sounds
// with their loops, points and envelopes, streams in step with their
// frames, Sound objects, and damaged sound data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "movie_writer/button_writer.h"
#include "movie_writer/script_expressions.h"
#include "movie_writer/sound_writer.h"
#include "player/swf/button.h"
#include "tests/player/traced_movie.h"
#include "tests/player_render/test_movies.h"

namespace {

// Low enough that two copies at once add up to 16000 and stay inside 16 bits, so the tests can
// compare sums exactly.
constexpr int16_t Level = 8000;
// Divides evenly: 3675 sample frames for each movie frame, so positions do not drift over several
// ticks.
constexpr size_t FramesPerTick = 44100 / 12;  // the test movies play 12 frames a second

// A sound of one level, 16-bit mono at 44.1 kHz (rate index 3) or lower.
std::string LevelSound(uint16_t id, size_t frames, unsigned rateIndex = 3)
{
    // The count is in the sound's own rate: 250 frames at rate index 1, a quarter of 44.1 kHz,
    // fill 1000 frames of the mix.
    return DefineSound(id, SoundFormatByte(3, rateIndex, false), static_cast<uint32_t>(frames),
                       RawSamples(std::vector<int16_t>(frames, Level)));
}

// Sound moves on only when Mix is called, not with the clock. A test thus decides how much time
// the output plays for each Tick, and the results do not depend on the machine's speed.
class MovieSound : public TracedMovie {
protected:
    // Plays ticks frames, mixing a frame's time of sound after each.
    std::vector<int16_t> Capture(int ticks)
    {
        std::vector<int16_t> mix;
        for (int tick = 0; tick < ticks; ++tick) {
            // The tick comes first because it starts the sounds that the piece mixed after it must
            // contain.
            Player.Tick();
            // Two values for each sample frame, left then right: frame n is at 2 * n and 2 * n +
            // 1.
            std::vector<int16_t> piece(2 * FramesPerTick);
            Player.Sound().Mixer().Mix(piece.data(), FramesPerTick);
            mix.insert(mix.end(), piece.begin(), piece.end());
        }
        return mix;
    }
};

// Frames of a stereo mix whose channel is not silent.
size_t Sounding(const std::vector<int16_t>& mix, int channel)
{
    size_t count = 0;
    // Starts at the channel's own offset and steps over the other one, so the mix passed in must
    // begin on a left sample.
    for (size_t i = static_cast<size_t>(channel); i < mix.size(); i += 2)
        count += mix[i] != 0 ? 1 : 0;
    return count;
}

}  // namespace

TEST_F(MovieSound, StartSoundPlaysAsItsInfoSays)
{
    // An envelope is given as triples of position, left and right, with 32768 as full level. The
    // fade runs from 0 at frame 0 to full at frame 1000, so the first frame is silent (999 sound)
    // and frame 500 is at 4000. Points 200 and 700 leave 500 frames.
    const struct {
        const char* Name;
        std::string Sound;
        sTestSoundInfo Info;
        size_t Left, Right;  // frames that sound on each side
        int16_t LeftLevel, RightLevel;  // in the middle of the sound
    } cases[] = {
        {"whole", LevelSound(1, 1000), {}, 1000, 1000, Level, Level},
        {"three loops", LevelSound(1, 1000), {false, false, 0, 0, 3, {}}, 3000, 3000, Level, Level},
        {"in and out points", LevelSound(1, 1000), {false, false, 200, 700, 0, {}}, 500, 500, Level, Level},
        {"right side only", LevelSound(1, 1000), {false, false, 0, 0, 0, {0, 0, 32768}}, 0, 1000, 0, Level},
        {"fading in", LevelSound(1, 1000), {false, false, 0, 0, 0, {0, 0, 0, 1000, 32768, 32768}}, 999, 999,
         Level / 2, Level / 2},
        {"11 kHz resampled", LevelSound(1, 250, 1), {}, 1000, 1000, Level, Level},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Load(test.Sound + StartSound(1, test.Info) + ShowFrame(), 6);
        // The longest case, 3000 frames, fits into one tick. The second tick shows that a movie of
        // one frame does not start its sound again, which would raise the counts.
        std::vector<int16_t> mix = Capture(2);
        EXPECT_NEAR(Sounding(mix, 0), test.Left, 4);
        EXPECT_NEAR(Sounding(mix, 1), test.Right, 4);
        // Takes the longer side, since the case that sounds on the right only has 0 frames on the
        // left.
        size_t middle = std::max(test.Left, test.Right) / 2;
        // The fade climbs by 8 a frame, so 40 allows it to be about five frames off.
        EXPECT_NEAR(mix[2 * middle], test.LeftLevel, 40);
        EXPECT_NEAR(mix[2 * middle + 1], test.RightLevel, 40);
    }
}

TEST_F(MovieSound, NoMultipleStartsNoSecondCopyAndStopEndsTheSound)
{
    sTestSoundInfo once;
    once.NoMultiple = true;
    sTestSoundInfo stop;
    stop.Stop = true;
    // The sound lasts 44100 frames, twelve ticks, so silence within the four captured can only
    // come from the stop.
    Load(LevelSound(1, 44100) + StartSound(1, once) + ShowFrame() + StartSound(1, once) + StartSound(1) +
             ShowFrame() + StartSound(1, stop) + ShowFrame() + ShowFrame(),
         6);
    std::vector<int16_t> mix = Capture(4);
    EXPECT_EQ(mix[2 * (FramesPerTick / 2)], Level);  // one copy
    // Frame 2 has a flagged start, which adds nothing while a copy plays, and a plain one, which
    // does: 16000 rather than 8000 or 24000.
    EXPECT_EQ(mix[2 * (FramesPerTick + FramesPerTick / 2)], 2 * Level);  // the start without the flag adds one
    // Skips two ticks of two channels each; from the third on, the one stop must have ended both
    // copies.
    EXPECT_EQ(Sounding(std::vector<int16_t>(mix.begin() + 4 * FramesPerTick, mix.end()), 0), 0u);
}

TEST_F(MovieSound, AStreamPlaysEachFramesBlockInItsFrameAndStopsWithTheTimeline)
{
    std::string tags = SoundStreamHead(SoundFormatByte(3, 3, false), FramesPerTick);
    for (int frame = 1; frame <= 4; ++frame) {
        // A level of its own for each block tells from the mix which block was playing.
        auto level = static_cast<int16_t>(1000 * frame);
        tags += SoundStreamBlock(RawSamples(std::vector<int16_t>(FramesPerTick, level))) + ShowFrame();
    }
    // Frame 5 has no block and stops the timeline, so the 9000 block of frame 6 must stay unheard.
    tags += DoAction(Op(0x07)) + ShowFrame() + SoundStreamBlock(RawSamples(std::vector<int16_t>(FramesPerTick, 9000))) +
            ShowFrame();
    Load(tags, 6);
    std::vector<int16_t> mix = Capture(7);
    // Looks at the middle of each frame's time, away from the seams between blocks.
    for (int frame = 1; frame <= 4; ++frame)
        EXPECT_EQ(mix[2 * ((frame - 1) * FramesPerTick + FramesPerTick / 2)], 1000 * frame) << "frame " << frame;
    EXPECT_EQ(Sounding(std::vector<int16_t>(mix.begin() + 2 * 5 * FramesPerTick, mix.end()), 0), 0u);
    EXPECT_EQ(Player.FramesBehindSound(), 0);
}

TEST_F(MovieSound, ATimelineThatFallsBehindItsStreamIsToldHowFar)
{
    std::string tags = SoundStreamHead(SoundFormatByte(3, 3, false), FramesPerTick);
    for (int frame = 1; frame <= 6; ++frame)
        tags += SoundStreamBlock(RawSamples(std::vector<int16_t>(FramesPerTick, Level))) + ShowFrame();
    Load(tags, 6);
    // Ticks without Capture, so that nothing is mixed until the test asks for it.
    Player.Tick();
    // Given a frame's time, the stream is ready for the next frame.
    EXPECT_EQ(Player.FramesBehindSound(), 0);
    // The output played three frames' time while the timeline played one:
    // it must play the two frames it missed and the next one at once.
    std::vector<int16_t> piece(2 * 3 * FramesPerTick);
    Player.Sound().Mixer().Mix(piece.data(), 3 * FramesPerTick);
    // After three frames' time the fourth frame is due while the timeline stands on the first: 4 -
    // 1 = 3.
    EXPECT_EQ(Player.FramesBehindSound(), 3);
}

TEST_F(MovieSound, ASoundObjectStartsItsAttachedSoundAtItsVolumeAndHearsItsEnd)
{
    using E = sScriptExpressions;
    std::string script =
        SetVar("s", E::New("Sound")) + Discard(E::Method(GetVar("s"), "attachSound", {PushString("level")})) +
        SetMember(GetVar("s"), "onSoundComplete", Function("", {}, Trace(PushString("complete")))) +
        Discard(E::Method(GetVar("s"), "setVolume", {PushInt(50)})) +
        Discard(E::Method(GetVar("s"), "start", {PushInt(0), PushInt(2)})) + Trace(GetMember(GetVar("s"), "duration"));
    // One exported character, number 1, under the name attachSound looks for; it has to come
    // before the script that uses it.
    std::string exportLevel = Tag(56, U16Bytes(1) + U16Bytes(1) + std::string("level") + '\0');
    Load(LevelSound(1, 1000) + exportLevel + DoAction(script) + ShowFrame() + ShowFrame() + ShowFrame(), 6);
    std::vector<int16_t> mix = Capture(3);
    // The duration is 1000 / 44100 s, 22.7 ms, rounded to 23. Two loops end at frame 2000, inside
    // the first tick's sound, which leaves later ticks for the completion handler.
    EXPECT_EQ(Lines, (tLines{"23", "complete"}));
    EXPECT_NEAR(Sounding(mix, 0), 2000u, 4);
    EXPECT_NEAR(mix[2 * 500], Level / 2, 2);
}

TEST_F(MovieSound, ASoundOfAClipPansThatClipsSoundsOnlyAndStopAllSoundsStopsEverySound)
{
    // Clip c starts sound 1 (8000), the main timeline sound 2 (1000); a
    // Sound of c pans c's sounds to the right. The next frame stops all.
    using E = sScriptExpressions;
    std::string pan = Discard(E::Method(E::New("Sound", {GetVar("c")}), "setPan", {PushInt(100)}));
    Load(LevelSound(1, 5000) + DefineSound(2, SoundFormatByte(3, 3, false), 5000, RawSamples(std::vector<int16_t>(5000, 1000))) +
             DefineSprite(5, 1, StartSound(1) + ShowFrame()) + PlaceObject2({1, 5, false, false, 0, 0, "c"}) +
             StartSound(2) + DoAction(pan) + ShowFrame() + DoAction(Op(0x09)) + ShowFrame(),
         6);
    std::vector<int16_t> mix = Capture(2);
    // Only sound 2 is left on this side. On the right, panning fully keeps the clip's sound at
    // 8000 without raising it, which gives 9000 with the other.
    EXPECT_EQ(mix[0], 1000);
    EXPECT_EQ(mix[1], Level + 1000);
    // Both sounds last 5000 frames and would run 1325 into the second tick. The right side is
    // checked because both are heard there.
    EXPECT_EQ(Sounding(std::vector<int16_t>(mix.begin() + 2 * FramesPerTick, mix.end()), 1), 0u);
}

TEST_F(MovieSound, AButtonPlaysTheSoundsOfItsTransitions)
{
    // Sound 10 plays when the mouse comes over the button, sound 11 when
    // it is pressed.
    auto levelSound = [](uint16_t id, int16_t level) {
        return DefineSound(id, SoundFormatByte(3, 3, false), 1000, RawSamples(std::vector<int16_t>(1000, level)));
    };
    // Four sound numbers in the order out, over, press, release; 0 means no sound and has no info
    // after it, while 10 and 11 are each followed by an empty flag byte.
    std::string buttonSounds =
        Tag(17, U16Bytes(4) + U16Bytes(0) + U16Bytes(10) + std::string(1, '\0') + U16Bytes(11) +
                    std::string(1, '\0') + U16Bytes(0));
    std::vector<sTestButtonRecord> records = {{ButtonState::Up | ButtonState::Over | ButtonState::Down |
                                                   ButtonState::HitTest, 1, 1, {}, {}}};
    Load(RectangleShape(1, 0, 0, 1000, 1000, 0xFFFF0000) + DefineButton2(4, records, {}) + buttonSounds +
             levelSound(10, 1000) + levelSound(11, 3000) + PlaceObject2({1, 4, false, false, 0, 0, "b"}) + ShowFrame(),
         6);
    std::vector<int16_t> piece(2 * FramesPerTick);
    // Places the button, which has to be there before the mouse can reach it.
    Player.Tick();
    Player.MouseMove(500, 500);
    Player.Sound().Mixer().Mix(piece.data(), FramesPerTick);
    EXPECT_EQ(piece[0], 1000);
    // Sound 10, 1000 frames long, ended within the piece just mixed, so the press is heard alone:
    // 3000 and not 4000.
    Player.MouseDown();
    Player.Sound().Mixer().Mix(piece.data(), FramesPerTick);
    EXPECT_EQ(piece[0], 3000);
    EXPECT_EQ(Sounding(piece, 0), 1000u);
}

TEST_F(MovieSound, DamagedSoundsPlayWhatTheyHaveOrNothing)
{
    // The bounds are upper limits, as playing less is allowed. Reaching the check matters as well:
    // the 1000 loops of an empty stretch and the count of 0xFFFFFFFF must not hang or read past
    // the three samples.
    const struct {
        const char* Name;
        std::string Tags;
        size_t MostSounding;
    } cases[] = {
        {"a stream block without a head", SoundStreamBlock(RawSamples(std::vector<int16_t>(500, Level))), 0},
        {"a sample count that overflows",
         DefineSound(1, SoundFormatByte(3, 3, false), 0xFFFFFFFF, RawSamples({Level, Level, Level})) + StartSound(1), 3},
        {"a coding this player skips", DefineSound(1, SoundFormatByte(6, 3, false), 100, std::string(300, 'x')) +
                                           StartSound(1), 0},
        {"a sound info cut short", LevelSound(1, 100) + Tag(15, U16Bytes(1) + std::string(1, '\x08')), 0},
        {"loops whose in point is past their out point",
         LevelSound(1, 1000) + StartSound(1, {false, false, 800, 200, 1000, {}}), 0},
        {"a start of a sound never defined", StartSound(9), 0},
        {"MP3 with no decoder", DefineSound(1, SoundFormatByte(2, 3, false), 1152, std::string(400, '\xFF')) +
                                    StartSound(1), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        Load(test.Tags + ShowFrame(), 6);
        EXPECT_LE(Sounding(Capture(2), 0), test.MostSounding);
    }
}
