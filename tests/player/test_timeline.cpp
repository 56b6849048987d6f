#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "movie_writer/button_writer.h"
#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"
#include "movie_writer/swf_writer.h"
#include "movie_writer/text_writer.h"
#include "player/timeline/movie_clip.h"
#include "tests/player/loaded_movie.h"
#include "tests/player_render/test_movies.h"

namespace {

// A movie of the given tags, loaded with its root clip started.
class cPlayedMovie : public cLoadedMovie {
public:
    using cLoadedMovie::cLoadedMovie;

    // The scripts queued since the last call, as text; handler functions
    // by their name.
    std::vector<std::string> TakeScripts()
    {
        std::vector<std::string> texts;
        // Popping empties the queue without running anything. The test scripts are plain words in
        // place of action bytes, so their bytes can be compared as text; they have a length and no
        // closing zero.
        while (!Context.Scripts.Empty()) {
            sPendingScript script = Context.Scripts.Pop();
            if (script.Handler != nullptr)
                texts.emplace_back(script.Handler);
            else
                texts.emplace_back(reinterpret_cast<const char*>(script.Actions), script.Length);
        }
        return texts;
    }

    // Depths come in the order the display list is walked, which the tests expect to be ascending.
    std::vector<int> Depths() const
    {
        std::vector<int> depths;
        for (const auto& [depth, object] : Root->DisplayList)
            depths.push_back(depth);
        return depths;
    }
};

using Depths = std::vector<int>;
using Scripts = std::vector<std::string>;

}  // namespace

TEST(Timeline, FramesPlaceMoveAndRemoveObjects)
{
    cPlayedMovie movie(RectangleShape(10, 0, 0, 20, 20, 0xFFFF0000) + RectangleShape(11, 0, 0, 20, 20, 0xFF00FF00) +
                       RectangleShape(12, 0, 0, 20, 20, 0xFF0000FF) + PlaceObject2({1, 10}) +
                       PlaceObject2({2, 11, false, true, 100, 200}) + ShowFrame() +
                       PlaceObject2({2, -1, true, true, 300, 400}) + RemoveObject2(1) + ShowFrame() +
                       PlaceObject2({2, 12, true}) + ShowFrame());
    EXPECT_EQ(movie.Root->FrameCount(), 3);
    EXPECT_EQ(movie.Depths(), (Depths{1, 2}));
    EXPECT_EQ(movie.Root->DisplayList[2].Matrix.TranslateX, 100);

    movie.Root->Advance();
    EXPECT_EQ(movie.Root->CurrentFrame(), 1);
    EXPECT_EQ(movie.Depths(), (Depths{2}));
    EXPECT_EQ(movie.Root->DisplayList[2].Matrix.TranslateY, 400);
    EXPECT_EQ(movie.Root->DisplayList[2].CharacterId, 11);

    movie.Root->Advance();  // the shape takes the other one's character, keeps the matrix
    EXPECT_EQ(movie.Root->DisplayList[2].CharacterId, 12);
    EXPECT_EQ(movie.Root->DisplayList[2].Matrix.TranslateX, 300);
}

TEST(Timeline, AMoveBringingACharacterReplacesOnlyShapesMorphShapesAndStaticTextsOfTheirOwnKind)
{
    // Two of each kind: shapes 1, 2; sprites 3, 4; buttons 5, 6; morph
    // shapes 7, 8; static texts 9, 10.
    cShapeBuilder square;
    square.Rectangle(0, 0, 20, 20, square.SolidFill(0xFF000000));
    const std::vector<sTestTextRecord> letter = {StyledRecord(11, 200, 0xFF000000, 0, 100, {{0, 100}})};
    std::string characters = RectangleShape(1, 0, 0, 20, 20, 0xFFFF0000) + RectangleShape(2, 0, 0, 20, 20, 0xFF0000FF) +
                             DefineSprite(3, 1, ShowFrame()) + DefineSprite(4, 1, ShowFrame()) +
                             DefineButton2(5, {{0x0F, 1}}, {}) + DefineButton2(6, {{0x0F, 2}}, {}) +
                             Tag(46, square.MorphBody(7, square, 0, 20, 0, 20)) +
                             Tag(46, square.MorphBody(8, square, 0, 20, 0, 20)) + DefineFont(11, {square}) +
                             DefineText(9, 0, 0, letter) + DefineText(10, 0, 0, letter);
    struct sCase {
        uint16_t Standing, Brought;
        bool Replaced;
    };
    const sCase cases[] = {
        {1, 2, true},  {7, 8, true},  {9, 10, true}, {3, 4, false}, {5, 6, false}, {1, 3, false},
        {1, 5, false}, {3, 1, false}, {5, 1, false}, {3, 5, false}, {5, 3, false}, {1, 7, false},
        {7, 1, false}, {9, 1, false},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(std::to_string(test.Standing) + " then " + std::to_string(test.Brought));
        cPlayedMovie movie(characters + PlaceObject2({1, test.Standing, false, true, 100, 200, "one"}) + ShowFrame() +
                           PlaceObject2({1, test.Brought, true, true, 300, 400}) + ShowFrame());
        const cMovieClip* before = movie.Root->DisplayList[1].Clip.get();
        movie.Root->Advance();
        const sDisplayObject& object = movie.Root->DisplayList[1];
        EXPECT_EQ(object.CharacterId, test.Replaced ? test.Brought : test.Standing);
        EXPECT_EQ(object.Clip.get(), before) << "the same object stands at the depth";
        EXPECT_EQ(object.Name, "one");
        EXPECT_EQ(object.Matrix.TranslateX, 300) << "the move's matrix applies either way";

        movie.Root->GotoFrame(0);  // going back shows the first character again
        EXPECT_EQ(movie.Root->DisplayList[1].CharacterId, test.Standing);
        EXPECT_EQ(movie.Root->DisplayList[1].Matrix.TranslateX, 100);
    }
}

TEST(Timeline, LoopsAndRebuildsWhenGoingBack)
{
    // The two frames share no depth, so the depths alone tell which frame is shown.
    cPlayedMovie movie(PlaceObject2({1, 10}) + ShowFrame() + RemoveObject2(1) + PlaceObject2({5, 20}) + ShowFrame());
    movie.Root->Advance();
    EXPECT_EQ(movie.Depths(), (Depths{5}));
    movie.Root->Advance();  // after the last frame, the first again
    EXPECT_EQ(movie.Root->CurrentFrame(), 0);
    EXPECT_EQ(movie.Depths(), (Depths{1}));
    // Going to frame 0 must both drop depth 5, which only frame 1 places, and bring back depth 1,
    // which frame 1 removed.
    movie.Root->GotoFrame(1);
    movie.Root->GotoFrame(0);
    EXPECT_EQ(movie.Depths(), (Depths{1}));

    // Playing holds back Advance only; GotoFrame below still moves the stopped clip.
    movie.Root->Playing = false;
    movie.Root->Advance();
    EXPECT_EQ(movie.Root->CurrentFrame(), 0);
    movie.Root->GotoFrame(99);  // clamped to the last frame
    EXPECT_EQ(movie.Root->CurrentFrame(), 1);
}

TEST(Timeline, GoingBackKeepsWhatTheTargetFrameShowsFromTheSamePlacement)
{
    // Depth 1: sprite 7 placed in frame 0, taken off in frame 1, placed anew
    // in frame 2. Depth 2: sprite 7 from frame 0 on, moved in frame 3. Depth
    // 3: sprite 7 in frame 0, sprite 8 in its place from frame 2 (taken off
    // and placed there in that frame).
    cPlayedMovie movie(DefineSprite(7, 1, ShowFrame()) + DefineSprite(8, 1, ShowFrame()) + PlaceObject2({1, 7}) +
                       PlaceObject2({2, 7, false, true, 10, 10}) + PlaceObject2({3, 7}) + ShowFrame() +
                       RemoveObject2(1) + ShowFrame() + PlaceObject2({1, 7}) + RemoveObject2(3) + PlaceObject2({3, 8}) +
                       ShowFrame() + PlaceObject2({2, -1, true, true, 90, 90}) + ShowFrame());
    movie.Root->GotoFrame(3);
    cMovieClip* placedAnew = movie.Root->DisplayList[1].Clip.get();
    cMovieClip* throughout = movie.Root->DisplayList[2].Clip.get();
    cMovieClip* replaced = movie.Root->DisplayList[3].Clip.get();

    movie.Root->GotoFrame(2);  // the earlier frames' tags at depth 1 concern a clip that is gone
    EXPECT_EQ(movie.Root->DisplayList[1].Clip.get(), placedAnew);
    EXPECT_EQ(movie.Root->DisplayList[2].Clip.get(), throughout);
    EXPECT_EQ(movie.Root->DisplayList[2].Matrix.TranslateX, 10) << "the placement of frame 2 applies again";
    EXPECT_EQ(movie.Root->DisplayList[3].Clip.get(), replaced);

    movie.Root->GotoFrame(0);
    EXPECT_EQ(movie.Depths(), (Depths{1, 2, 3}));
    EXPECT_NE(movie.Root->DisplayList[1].Clip.get(), placedAnew);
    EXPECT_EQ(movie.Root->DisplayList[2].Clip.get(), throughout);
    EXPECT_NE(movie.Root->DisplayList[3].Clip.get(), replaced);
    EXPECT_EQ(movie.Root->DisplayList[3].CharacterId, 7);
    EXPECT_FALSE(placedAnew->OnStage());
    EXPECT_FALSE(replaced->OnStage());
}

TEST(Timeline, APlacementAtATakenDepthReplacesQuietlyBeforeVersion6AndIsLeftOutFrom6)
{
    // Sprite 7 at depth 1 hears unload; frame 1 places sprite 8 there
    // without taking 7 off first, then going back replays frame 0.
    std::vector<sTestClipEvent> unload = {{ClipEvent::Unload, "unload"}};
    struct sCase {
        uint8_t Version;
        uint16_t Shown;  // at depth 1 in frame 1
    };
    const sCase cases[] = {{4, 8}, {5, 8}, {6, 7}, {7, 7}, {8, 7}};
    for (const sCase& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.Version));
        cPlayedMovie movie(DefineSprite(7, 1, ShowFrame()) + DefineSprite(8, 1, ShowFrame()) +
                               PlaceObject2WithEvents(1, 7, "a", unload, test.Version) + ShowFrame() +
                               PlaceObject2({1, 8}) +
                               ShowFrame(),
                           test.Version);
        const cMovieClip* first = movie.Root->DisplayList[1].Clip.get();
        movie.TakeScripts();
        movie.Root->Advance();
        EXPECT_EQ(movie.Root->DisplayList[1].CharacterId, test.Shown);
        EXPECT_EQ(movie.Root->DisplayList[1].Clip.get() == first, test.Shown == 7);
        Scripts queued = movie.TakeScripts();
        EXPECT_EQ(std::count(queued.begin(), queued.end(), "unload"), 0) << "no unload event either way";
        movie.Root->GotoFrame(0);
        EXPECT_EQ(movie.Root->DisplayList[1].CharacterId, 7);
    }
}

TEST(Timeline, ScriptsRunAfterTheDisplayChangesOfTheirFrameOnly)
{
    cPlayedMovie movie(DoAction("one") + ShowFrame() + DoAction("two") + ShowFrame() + DoAction("three") +
                       ShowFrame());
    // Loading alone has queued the script of frame 0. Taking it here empties the queue, so the
    // next check sees only what Advance adds.
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"one"}));
    movie.Root->Advance();
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"two"}));
    movie.Root->GotoFrame(0);  // going back runs the target frame's script
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"one"}));
    movie.Root->GotoFrame(2);  // frames passed over run no scripts
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"three"}));
}

TEST(Timeline, LabelsAndBackground)
{
    cPlayedMovie movie(Tag(9, "\x11\x22\x33") + ShowFrame() + FrameLabel("Intro") + ShowFrame() +
                       FrameLabel("loop") + ShowFrame());
    // The three bytes are red, green and blue, with red ending up highest.
    EXPECT_EQ(movie.Context.Background, 0x112233u);
    // Labels are found whatever their case. A label belongs to the frame that the next ShowFrame
    // closes, counted from 0, so "Intro" after one ShowFrame is frame 1.
    EXPECT_EQ(movie.Root->TimelineOf().FrameOfLabel("INTRO"), 1);
    EXPECT_EQ(movie.Root->TimelineOf().FrameOfLabel("loop"), 2);
    EXPECT_EQ(movie.Root->TimelineOf().FrameOfLabel("missing"), -1);
}

TEST(Timeline, TheFirstBackgroundColourStays)
{
    const std::string red = BackgroundColor(0xFF0000), green = BackgroundColor(0x00FF00);
    struct sCase {
        std::string Tags;
        std::optional<uint32_t> First, Second;  // after the first frame, after the second
    };
    const sCase cases[] = {
        {ShowFrame() + ShowFrame(), std::nullopt, std::nullopt},
        {red + ShowFrame() + ShowFrame(), 0xFF0000, 0xFF0000},
        {red + green + ShowFrame() + ShowFrame(), 0xFF0000, 0xFF0000},
        {red + ShowFrame() + green + ShowFrame(), 0xFF0000, 0xFF0000},
        {ShowFrame() + green + ShowFrame(), std::nullopt, 0x00FF00},
        {DefineSprite(3, 1, green + ShowFrame()) + PlaceObject2({1, 3}) + ShowFrame() + red + ShowFrame(), 0x00FF00,
         0x00FF00},
    };
    for (const sCase& test : cases) {
        SCOPED_TRACE(&test - cases);
        cPlayedMovie movie(test.Tags);
        EXPECT_EQ(movie.Context.Background, test.First);
        movie.Root->Advance();
        EXPECT_EQ(movie.Context.Background, test.Second);
    }
}

TEST(Timeline, SpritesPlayTheirOwnLoopingTimeline)
{
    std::string sprite = DefineSprite(7, 2, DoAction("s0") + ShowFrame() + DoAction("s1") + ShowFrame());
    // Tag 59 carries the initial actions of a sprite: its id 7, low byte first, then the actions.
    // The length of 2 is given because the id contains a zero byte, at which a plain literal would
    // end.
    std::string init = Tag(59, std::string("\x07\x00", 2) + "init");
    cPlayedMovie movie(sprite + init + PlaceObject2({3, 7, false, false, 0, 0, "stars"}) + DoAction("main") +
                       ShowFrame() + ShowFrame());
    // The sprite's initial script comes first, then the placed clip's frame script and its onLoad,
    // and the main timeline's own script last.
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"init", "s0", "onLoad", "main"}));
    cMovieClip* clip = movie.Root->DisplayList[3].Clip.get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name, "stars");
    EXPECT_EQ(clip->Parent, movie.Root.get());
    // Advancing the root also advances the clips on it. Frame 1 of the main timeline has no
    // script, so only the sprite's is queued.
    movie.Root->Advance();
    EXPECT_EQ(clip->CurrentFrame(), 1);
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"s1"}));
    // The main timeline loops to frame 0: the clip it still shows plays on.
    // The clip, newer than the main timeline, moves first.
    movie.Root->Advance();
    EXPECT_EQ(movie.Root->DisplayList[3].Clip.get(), clip);
    EXPECT_EQ(clip->CurrentFrame(), 0);
    // There is no second onLoad either, because the clip was kept and not placed anew. Its frame 0
    // comes from its own loop of two frames.
    EXPECT_EQ(movie.TakeScripts(), (Scripts{"s0", "main"}));  // init scripts run once
}

TEST(Timeline, QueuedScriptsKnowWhenTheirClipIsGone)
{
    std::string sprite = DefineSprite(7, 1, DoAction("s") + ShowFrame());
    cPlayedMovie movie(sprite + PlaceObject2({3, 7}) + ShowFrame() + RemoveObject2(3) + ShowFrame());
    // A reference to the queue itself, so the same entry can be asked before and after the
    // removal. This holds only as long as nothing is popped in between.
    const std::deque<sPendingScript>& waiting = movie.Context.Scripts.Waiting(eScriptPriority::Normal);
    ASSERT_EQ(waiting.size(), 2u);  // its frame script and its onLoad
    EXPECT_TRUE(waiting[0].ClipExists());
    movie.Root->Advance();  // the sprite is removed before its script ran
    EXPECT_FALSE(waiting[0].ClipExists());
}

TEST(Timeline, ASpriteThatPlacesItselfStopsAtTheNestingLimit)
{
    // Each sprite 8 places another in its first frame, so without a limit loading would never end.
    cPlayedMovie movie(DefineSprite(8, 1, PlaceObject2({1, 8}) + ShowFrame()) + PlaceObject2({1, 8}) + ShowFrame());
    int depth = 0;
    // Each level has one child, at depth 1, so the chain's length is the number of clips. The root
    // counts as the first level, both here and in ClipCount.
    for (cMovieClip* clip = movie.Root.get(); clip != nullptr; clip = clip->DisplayList[1].Clip.get())
        ++depth;
    EXPECT_EQ(depth, MaxClipNesting);
    EXPECT_EQ(movie.Context.ClipCount, static_cast<size_t>(MaxClipNesting));
}

TEST(Timeline, ClipsAtScriptDepthsStayWhenTheTimelineGoesBack)
{
    cPlayedMovie movie(DefineSprite(7, 1, ShowFrame()) + PlaceObject2({1, 7, false, false, 0, 0, "box"}) +
                       ShowFrame() + ShowFrame());
    cMovieClip* box = movie.Root->ChildNamed("box");
    ASSERT_NE(box, nullptr);
    cMovieClip* copy = box->Duplicate("copy", ScriptDepthOffset + 2);
    ASSERT_NE(copy, nullptr);
    // Depth 3 is below the script depths, so this copy belongs to the timeline's range although a
    // script could have made it.
    ASSERT_NE(box->Duplicate("low", 3), nullptr);
    EXPECT_EQ(movie.Depths(), (Depths{1, 3, ScriptDepthOffset + 2}));
    // The step forward is needed because only going back sorts out which clips frame 0 still
    // shows. Nothing in frame 0 places depth 3, so "low" goes, while the copy at a script depth is
    // left alone.
    movie.Root->GotoFrame(1);
    movie.Root->GotoFrame(0);
    EXPECT_EQ(movie.Depths(), (Depths{1, ScriptDepthOffset + 2}));
    EXPECT_EQ(movie.Root->ChildNamed("copy"), copy);
    // The box frame 0 placed stays; "low" waits among the removed clips.
    EXPECT_EQ(movie.Root->ChildNamed("box"), box);
    // Exactly one removed clip shows that neither the box nor the copy was quietly replaced.
    EXPECT_EQ(movie.Context.Removed.size(), 1u);
}

TEST(Timeline, AClipThatSwappedDepthsKeepsItsMatrixFromTheTimelinesMoves)
{
    // Frame 1 moves depths 1 and 2; "box" swaps from depth 1 to 2 before.
    cPlayedMovie movie(DefineSprite(7, 1, ShowFrame()) + PlaceObject2({1, 7, false, true, 100, 0, "box"}) +
                       PlaceObject2({2, 7, false, true, 200, 0, "other"}) + ShowFrame() +
                       PlaceObject2({1, -1, true, true, 300, 0}) + PlaceObject2({2, -1, true, true, 400, 0}) +
                       ShowFrame());
    cMovieClip* box = movie.Root->ChildNamed("box");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->SwapDepths(1)) << "its own depth: nothing changes";
    EXPECT_FALSE(box->Placement()->TransformedByScript);
    EXPECT_TRUE(box->SwapDepths(2));
    movie.Root->Advance();
    EXPECT_EQ(box->Placement()->Matrix.TranslateX, 100);
    EXPECT_EQ(movie.Root->ChildNamed("other")->Placement()->Matrix.TranslateX, 300);
}

TEST(Timeline, ScriptsRemoveOnlyClipsAtRemovableScriptDepths)
{
    cPlayedMovie movie(DefineSprite(7, 1, ShowFrame()) + PlaceObject2({1, 7, false, false, 0, 0, "box"}) +
                       ShowFrame());
    cMovieClip* box = movie.Root->ChildNamed("box");
    ASSERT_NE(box, nullptr);
    // One depth just below the removable range, one just above it and one inside. The box itself
    // is at depth 1, where the timeline placed it.
    cMovieClip* low = box->Duplicate("low", ScriptDepthOffset - 1);
    cMovieClip* high = box->Duplicate("high", MaxRemovableDepth + 1);
    cMovieClip* copy = box->Duplicate("copy", ScriptDepthOffset + 2);
    ASSERT_NE(low, nullptr);
    ASSERT_NE(high, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(box->RemoveFromParent());
    EXPECT_FALSE(low->RemoveFromParent());
    EXPECT_FALSE(high->RemoveFromParent());
    // This reference keeps the variables object alive beyond its clip, so that its link back can
    // be checked after the clip is gone.
    tObjectRef variables = copy->Variables;
    EXPECT_TRUE(copy->RemoveFromParent());
    EXPECT_FALSE(copy->RemoveFromParent());  // already off the stage
    EXPECT_EQ(variables->Clip, copy);         // until the removed clips are let go
    // Clearing the list destroys the removed clip and resets the link back to it. From here on,
    // copy points to nothing and must not be followed.
    movie.Context.Removed.clear();
    EXPECT_EQ(variables->Clip, nullptr);
    // Moved to a script depth, a timeline clip can be removed too.
    EXPECT_TRUE(box->SwapDepths(ScriptDepthOffset));
    EXPECT_EQ(movie.Depths(), (Depths{ScriptDepthOffset - 1, ScriptDepthOffset, MaxRemovableDepth + 1}));
    EXPECT_TRUE(box->RemoveFromParent());
    // The box is off the stage but still held among the removed clips, so the call is valid and
    // simply fails.
    EXPECT_FALSE(box->SwapDepths(1));
}

TEST(ClipActions, RecordsAreReadWithinTheirBounds)
{
    // Two reserved bytes, the union of the events used, then records of event flags, size and
    // actions, closed by zero flags. Version 6 flags take 32 bits. With a key press the size
    // includes the key code: 3 is one byte of key and the two of "ab".
    cBitWriter six;
    six.U16(0);
    six.U32(0x20001);
    six.U32(0x20000);  // keyPress, with a key code
    six.U32(3);
    six.U8(0x41);
    six.U8('a');
    six.U8('b');
    six.U32(0x01);
    six.U32(1);
    six.U8('c');
    six.U32(0);
    std::vector<sClipAction> actions;
    // The pointer leads into the string passed in, so that string must outlive its use; a
    // temporary would not.
    auto data = [](const std::string& bytes) { return reinterpret_cast<const uint8_t*>(bytes.data()); };
    auto text = [](const sClipAction& action) {
        return std::string(reinterpret_cast<const char*>(action.Actions), action.Length);
    };
    ASSERT_TRUE(ReadClipActions(data(six.Bytes), six.Bytes.size(), 6, actions));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].Events, 0x20000u);
    EXPECT_EQ(actions[0].KeyCode, 0x41);
    EXPECT_EQ(text(actions[0]), "ab");
    EXPECT_EQ(actions[1].Events, 0x01u);
    EXPECT_EQ(text(actions[1]), "c");

    // Cut inside the second record: the first is kept.
    EXPECT_FALSE(ReadClipActions(data(six.Bytes), six.Bytes.size() - 5, 6, actions));
    // Of the 30 bytes 25 are left, which ends just before 'c': the second record's flags and size
    // are there but not its action. One entry rather than three also shows that the list is
    // started afresh on each call.
    EXPECT_EQ(actions.size(), 1u);

    // In version 5 the event flags, and the zero that closes the list, take 16 bits, while the
    // size keeps its 32.
    cBitWriter five;
    five.U16(0);
    five.U16(0x02);
    five.U16(0x02);
    five.U32(1);
    five.U8('d');
    five.U16(0);
    ASSERT_TRUE(ReadClipActions(data(five.Bytes), five.Bytes.size(), 5, actions));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(text(actions[0]), "d");

    cBitWriter huge;
    huge.U16(0);
    huge.U32(0x02);
    huge.U32(0x02);
    // The size is the largest 32 bits can hold, with no bytes after it. Added to a 32-bit position
    // it would wrap round to a small number, so it has to be held against the bytes that remain.
    huge.U32(0xFFFFFFFF);
    EXPECT_FALSE(ReadClipActions(data(huge.Bytes), huge.Bytes.size(), 6, actions));
    EXPECT_TRUE(actions.empty());
}

namespace {

// A PlaceObject3 tag: character 10 as "lit" at depth 3 of class "Star",
// moved to (100, 200), with filters, blend mode multiply, a cached bitmap
// and one clip action record (load: "a").
std::string PlaceObject3Tag(const std::string& filters)
{
    cBitWriter writer;
    // Each bit announces a field, and the fields must follow in the tag's fixed order, not in that
    // of the bits. This byte announces the character, matrix, name and clip actions; the next one
    // the class name, cached bitmap, blend mode and filters.
    writer.U8(0x02 | 0x04 | 0x20 | 0x80);
    writer.U8(0x08 | 0x04 | 0x02 | 0x01);
    writer.U16(3);
    writer.Bytes += std::string("Star") + '\0';
    writer.U16(10);
    sTestMatrix matrix;
    matrix.X = 100;
    matrix.Y = 200;
    WriteMatrix(writer, matrix);
    writer.Bytes += std::string("lit") + '\0' + filters;
    // From here to the end are 21 bytes. A cut of 40 therefore ends 19 bytes before the end of the
    // filters, where the bevel's blur, angle and distance should begin.
    writer.U8(3);
    writer.U8(1);
    // The event flags are written with 32 bits, so these records must be read as version 6 or
    // later; the test passes 8.
    writer.U16(0);
    writer.U32(0x01);
    writer.U32(0x01);
    writer.U32(1);
    writer.U8('a');
    writer.U32(0);
    return writer.Bytes;
}

// Three filters: a drop shadow (inner, knockout, 3 passes), a blur (2
// passes) and a gradient bevel of two colours (on top, 1 pass).
std::string ThreeFilters()
{
    // The list starts with its count, and each filter with its kind: 0, 1 and 7 here. Sizes,
    // angles and distances are 16.16 fixed-point numbers, so 0x48000 is 4.5 and 0xC90F about
    // 0.785, an eighth of a turn. Strengths are 8.8, so 0x0180 is 1.5.
    cBitWriter writer;
    writer.U8(3);
    writer.U8(0);
    writer.Bytes += "\x11\x22\x33\x80";
    for (uint32_t fixed : {0x40000u, 0x48000u, 0xC90Fu, 0x40000u})
        writer.U32(fixed);
    writer.U16(0x0180);
    // The passes share a byte with the flags, placed differently in each filter: the low five bits
    // here, the high five for the blur, and the low four for the bevel, whose 0x10 means on top.
    writer.U8(0xC0 | 0x20 | 3);
    writer.U8(1);
    writer.U32(0x20000);
    writer.U32(0x30000);
    writer.U8(2 << 3);
    writer.U8(7);
    writer.U8(2);
    // Both colours come first, then both ratios. The lengths are given because the literals
    // contain zero bytes.
    writer.Bytes += std::string("\xFF\x00\x00\xFF\x00\x00\xFF\x80", 8) + std::string("\x00\xFF", 2);
    for (uint32_t fixed : {0x10000u, 0x10000u, 0u, 0x20000u})
        writer.U32(fixed);
    writer.U16(0x0100);
    writer.U8(0x20 | 0x10 | 1);
    return writer.Bytes;
}

}  // namespace

TEST(PlaceObject3, ReadsFiltersBlendModeAndCacheAndPlacesTheObject)
{
    std::string tag = PlaceObject3Tag(ThreeFilters());
    auto data = reinterpret_cast<const uint8_t*>(tag.data());
    sPlaceObject place;
    ASSERT_TRUE(ReadPlaceObject(SwfTag::PlaceObject3, data, tag.size(), place));
    EXPECT_EQ(place.ClassName, "Star");
    EXPECT_EQ(place.CharacterId, 10);
    EXPECT_EQ(place.Name, "lit");
    EXPECT_EQ(place.Matrix.TranslateY, 200);
    EXPECT_EQ(place.BlendMode, 3);
    EXPECT_TRUE(place.CacheAsBitmap);
    ASSERT_EQ(place.Filters.size(), 3u);
    const sFilter& shadow = place.Filters[0];
    EXPECT_EQ(shadow.Kind, eFilterKind::DropShadow);
    // The file has the alpha last (11 22 33 80); the filter keeps it in the highest byte.
    EXPECT_EQ(shadow.Colors, (std::vector<uint32_t>{0x80112233}));
    EXPECT_DOUBLE_EQ(shadow.BlurY, 4.5);
    EXPECT_NEAR(shadow.Angle, 0.785, 0.001);
    EXPECT_DOUBLE_EQ(shadow.Strength, 1.5);
    EXPECT_TRUE(shadow.Inner && shadow.Knockout);
    EXPECT_EQ(shadow.Passes, 3);
    EXPECT_EQ(place.Filters[1].Kind, eFilterKind::Blur);
    EXPECT_DOUBLE_EQ(place.Filters[1].BlurY, 3);
    EXPECT_EQ(place.Filters[1].Passes, 2);
    const sFilter& bevel = place.Filters[2];
    EXPECT_EQ(bevel.Kind, eFilterKind::GradientBevel);
    EXPECT_EQ(bevel.Colors, (std::vector<uint32_t>{0xFFFF0000, 0x800000FF}));
    EXPECT_EQ(bevel.Ratios, (std::vector<uint8_t>{0, 255}));
    EXPECT_DOUBLE_EQ(bevel.Distance, 2);
    EXPECT_TRUE(bevel.OnTop);
    EXPECT_EQ(bevel.Passes, 1);
    std::vector<sClipAction> actions;
    // The placement only notes where its clip actions lie, counted from the start of the tag's
    // data, and they are read in this second step.
    ASSERT_TRUE(ReadClipActions(data + place.ClipActionsOffset, place.ClipActionsLength, 8, actions));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].Length, 1u);

    // An unknown filter or a list cut short is damage.
    EXPECT_FALSE(ReadPlaceObject(SwfTag::PlaceObject3, data, tag.size() - 40, place));
    // A list of one filter of kind 9. The length of an unknown filter cannot be told, so nothing
    // behind it could be found either.
    std::string unknown = PlaceObject3Tag(std::string("\x01\x09", 2));
    EXPECT_FALSE(ReadPlaceObject(SwfTag::PlaceObject3, reinterpret_cast<const uint8_t*>(unknown.data()),
                                 unknown.size(), place));

    // A timeline places the object as the other placements do.
    cPlayedMovie movie(Tag(70, tag) + ShowFrame());
    EXPECT_EQ(movie.Depths(), (Depths{3}));
    EXPECT_EQ(movie.Root->DisplayList[3].CharacterId, 10);
    EXPECT_EQ(movie.Root->DisplayList[3].Matrix.TranslateX, 100);
    ASSERT_EQ(movie.Root->DisplayList[3].Filters.size(), 3u);
    EXPECT_EQ(movie.Root->DisplayList[3].Filters[2].Kind, eFilterKind::GradientBevel);
    // The reader gave the blend mode as the plain number 3; on the display list it has become the
    // named mode.
    EXPECT_EQ(movie.Root->DisplayList[3].BlendMode, eBlendMode::Multiply);
}

TEST(PlaceObject3, ButtonRecordsKeepTheirFiltersAndBlendMode)
{
    cBitWriter writer;
    writer.U16(7);  // id
    writer.U8(0);   // not a menu
    writer.U16(0);  // no actions
    // The low four bits are the button's states; 0x10 and 0x20 announce the filters and the blend
    // mode that follow the colour transform.
    writer.U8(0x10 | 0x20 | 0x0F);
    writer.U16(10);
    writer.U16(1);
    WriteMatrix(writer, sTestMatrix());
    WriteColorTransform(writer, sTestColorTransform());
    writer.Bytes += ThreeFilters();
    writer.U8(4);  // screen
    // A zero in place of the next record's flags ends the list.
    writer.U8(0);
    sButton button;
    uint16_t id = 0;
    ASSERT_TRUE(ReadButton(34, reinterpret_cast<const uint8_t*>(writer.Bytes.data()), writer.Bytes.size(), id, button));
    ASSERT_EQ(button.Records.size(), 1u);
    EXPECT_EQ(button.Records[0].Filters.size(), 3u);
    EXPECT_EQ(button.Records[0].BlendMode, 4);
}
