// The mouse on buttons and on clips that take it: which transitions they
// hear, the state buttons show, and the clip events and listeners every
// mouse move and click reaches.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "movie_writer/action_writer.h"
#include "movie_writer/button_writer.h"
#include "player/render/draw_list.h"
#include "player/swf/button.h"
#include "tests/player/traced_movie.h"
#include "tests/player_render/test_movies.h"

namespace {

// Where the button's square (1000 twips wide at 1000, 1000) and the clip's
// (at 3000, 1000) are, and a point on neither.
constexpr int32_t OnButton = 1500, OnClip = 3500, Off = 5000;

// Button 4 shows square 1 when up, 2 when over, 3 when down, and is hit on
// square 1; it traces each transition. Clip 6 of square 1 traces its
// onPress and onRelease.
std::string ButtonMovie(const std::string& script = "")
{
    std::vector<sTestButtonRecord> records = {{ButtonState::Up | ButtonState::HitTest, 1, 1, {}, {}},
                                              {ButtonState::Over, 2, 1, {}, {}},
                                              {ButtonState::Down, 3, 1, {}, {}}};
    const std::pair<uint16_t, const char*> transitions[] = {
        {ButtonCondition::IdleToOverUp, "over"},         {ButtonCondition::OverUpToIdle, "out"},
        {ButtonCondition::OverUpToOverDown, "press"},    {ButtonCondition::OverDownToOverUp, "release"},
        {ButtonCondition::OverDownToOutDown, "drag out"}, {ButtonCondition::OutDownToOverDown, "drag over"},
        {ButtonCondition::OutDownToIdle, "release outside"}};
    std::vector<sTestButtonAction> actions;
    for (const auto& [condition, name] : transitions)
        actions.push_back({condition, Trace(PushString(name))});
    std::string handlers =
        SetMember(GetVar("c"), "onPress", Function("", {}, Trace(PushString("clip press")))) +
        SetMember(GetVar("c"), "onRelease", Function("", {}, Trace(PushString("clip release"))));
    return RectangleShape(1, 0, 0, 1000, 1000, 0xFFFF0000) + RectangleShape(2, 0, 0, 1000, 1000, 0xFF00FF00) +
           RectangleShape(3, 0, 0, 1000, 1000, 0xFF0000FF) + DefineButton2(4, records, actions) +
           DefineSprite(6, 1, PlaceObject2({1, 1, false, false, 0, 0, ""}) + ShowFrame()) +
           PlaceObject2({1, 4, false, true, 1000, 1000, "b"}) + PlaceObject2({2, 6, false, true, 3000, 1000, "c"}) +
           DoAction(handlers + script) + ShowFrame();
}

class MouseInput : public TracedMovie {
protected:
    void Start(const std::string& script = "")
    {
        Load(ButtonMovie(script), 6);
        Play(1);
        Lines.clear();
    }

    // The mouse moved to x (y on both squares), with the button pressed or let go on the way.
    enum eStep { Press, Release };
    tLines Do(const std::vector<std::variant<int32_t, eStep>>& steps)
    {
        Lines.clear();
        for (const auto& step : steps) {
            if (const int32_t* x = std::get_if<int32_t>(&step))
                Player.MouseMove(*x, 1500);
            else if (std::get<eStep>(step) == Press)
                Player.MouseDown();
            else
                Player.MouseUp();
        }
        return Lines;
    }

    uint8_t ButtonShows() const { return Player.Root()->ChildNamed("b")->ButtonShown; }
};

TEST_F(MouseInput, ButtonsHearTheirTransitionsAndShowTheirStates)
{
    Start();
    EXPECT_EQ(Do({Off}), tLines{});
    EXPECT_EQ(ButtonShows(), ButtonState::Up);
    EXPECT_EQ(Do({OnButton}), tLines{"over"});
    EXPECT_EQ(ButtonShows(), ButtonState::Over);
    EXPECT_TRUE(Player.OverHandCursor());
    EXPECT_EQ(Do({Press}), tLines{"press"});
    EXPECT_EQ(ButtonShows(), ButtonState::Down);
    EXPECT_EQ(Do({Off, OnButton, Release}), (tLines{"drag out", "drag over", "release"}));
    EXPECT_EQ(ButtonShows(), ButtonState::Over);
    EXPECT_EQ(Do({Press, Off, Release}), (tLines{"press", "drag out", "release outside"}));
    EXPECT_EQ(ButtonShows(), ButtonState::Up);
    EXPECT_FALSE(Player.OverHandCursor());
    EXPECT_EQ(Do({OnButton, Off}), (tLines{"over", "out"}));
}

TEST_F(MouseInput, ThePressedObjectAloneHearsTheMouseUntilItGoesUp)
{
    Start();
    // Pressed on the clip and let go over the button: the button hears
    // nothing until the mouse is up.
    EXPECT_EQ(Do({OnClip, Press, OnButton, Release}), (tLines{"clip press", "over"}));
    // The mouse is on the button once the mouse is up again.
    EXPECT_EQ(Do({OnButton + 10}), tLines{});
    EXPECT_EQ(Do({Press, Release}), (tLines{"press", "release"}));
    // A press on nothing, let go on the clip: no release for it.
    EXPECT_EQ(Do({Off, Press, OnClip, Release}), (tLines{"out"}));
}

TEST_F(MouseInput, DisabledButtonsAndClipsAreLeftOut)
{
    Start(SetMember(GetVar("b"), "enabled", PushBoolean(false)) +
          SetMember(GetVar("c"), "enabled", PushBoolean(false)));
    EXPECT_EQ(Do({OnButton, Press, Release, OnClip, Press, Release}), tLines{});
    EXPECT_EQ(ButtonShows(), ButtonState::Up);
}

TEST_F(MouseInput, ClipEventsAndListenersHearEveryMoveAndClick)
{
    std::string listener = SetVar("l", NewObject("Object", {})) +
                           SetMember(GetVar("l"), "onMouseDown", Function("", {}, Trace(PushString("listener down")))) +
                           Discard(CallMethod(GetVar("Mouse"), "addListener", {GetVar("l")})) +
                           SetMember(GetVar("c"), "onMouseUp", Function("", {}, Trace(PushString("clip up"))));
    Start(listener);
    EXPECT_EQ(Do({Off, Press, Release}), (tLines{"listener down", "clip up"}));
}

TEST_F(MouseInput, DraggedClipsFollowTheMouseWithinTheirLimitsAndFindTheirDropTarget)
{
    std::string drag = SetMember(GetVar("c"), "onPress",
                                 Function("", {}, Discard(CallMethod(GetVar("this"), "startDrag", {PushBoolean(false)})))) +
                       SetMember(GetVar("c"), "onRelease",
                                 Function("", {}, Discard(CallMethod(GetVar("this"), "stopDrag", {})) +
                                                      Trace(GetMember(GetVar("this"), "_x")) +
                                                      Trace(GetMember(GetVar("this"), "_droptarget"))));
    Start(drag);
    // Taken 100 pixels left from where it was pressed: over the button,
    // which it covers.
    EXPECT_EQ(Do({OnClip, Press, OnClip - 2000, Release}), (tLines{"50", "/b"}));
    // Stopped: the clip stays.
    EXPECT_EQ(Do({Off, Press, Release}), tLines{});
    EXPECT_EQ(Player.GetVariable("c._x"), "50");
    // Locked to its centre and held within 0 to 100 pixels across.
    Start(SetMember(GetVar("c"), "onPress",
                    Function("", {}, Discard(CallMethod(GetVar("this"), "startDrag",
                                                        {PushBoolean(true), PushInt(0), PushInt(0), PushInt(100),
                                                         PushInt(100)})))));
    Do({OnClip, Press, Off});
    EXPECT_EQ(Player.GetVariable("c._x"), "100");
    EXPECT_EQ(Player.GetVariable("c._y"), "75");
}

TEST_F(MouseInput, ButtonsWhoseStatesHoldThemselvesStopAtTheNestingLimit)
{
    // Button 2 shows itself in every state, and button 3 shows button 4 which shows button 3.
    std::vector<sTestButtonRecord> itself = {{0x0F, 2, 1, {}, {}}}, third = {{0x0F, 4, 1, {}, {}}},
                                   fourth = {{0x0F, 3, 1, {}, {}}, {0x0F, 1, 2, {}, {}}};
    Load(RectangleShape(1, 0, 0, 1000, 1000, 0xFFFF0000) + DefineButton2(2, itself, {}) + DefineButton2(3, third, {}) +
             DefineButton2(4, fourth, {}) + PlaceObject2({1, 2, false, false, 0, 0, "a"}) +
             PlaceObject2({2, 3, false, false, 0, 0, "b"}) + ShowFrame(),
         6);
    Play(2);
    for (int32_t x : {500, 5000})
        Player.MouseMove(x, 500);
    Player.MouseDown();
    Player.MouseUp();
    cShapeLibrary shapes(*Player.Movie());
    EXPECT_FALSE(BuildDrawList(*Player.Root(), shapes).empty()) << "the square inside the nested buttons shows";
}

}  // namespace
