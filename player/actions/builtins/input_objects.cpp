// Key and Mouse: the keyboard through the key hooks, the pointer through
// the mouse hook; and Stage, the movie's size and how it is shown. They are
// broadcasters (see broadcaster.cpp): the player's input calls their
// listeners through broadcastMessage. Camera and Microphone find no device.
#include <cctype>
#include <initializer_list>
#include <memory>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/timeline/movie_clip.h"

namespace {

constexpr int ShiftKey = 16;

// The character a key's virtual-key code types: letters (lower case unless
// Shift is held), digits of both rows, and the keys that type a control
// character; 0 for the others.
int AsciiOfKey(int code, bool shift)
{
    if (code >= 'A' && code <= 'Z')
        return shift ? code : code - 'A' + 'a';
    if (code >= '0' && code <= '9')
        return code;
    if (code >= 0x60 && code <= 0x69)  // the number pad's digits
        return code - 0x60 + '0';
    switch (code) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 32:
        return code;
    default:
        break;
    }
    return 0;
}

// Key's members are hidden, permanent and read-only in every version, the
// broadcaster's members and its __proto__ too: the object is locked once
// made.
void AddKey(const sBuiltins& builtins)
{
    cObject& key = builtins.GlobalObject("Key");
    tMembers members = {
        Member::Method("getAscii", Member::Locked, [](sNativeCall& call) {
            int code = call.Hooks.LastKey ? call.Hooks.LastKey() : 0;
            bool shift = call.Hooks.IsKeyDown && call.Hooks.IsKeyDown(ShiftKey);
            return cValue::Number(AsciiOfKey(code, shift));
        }),
        Member::Method("getCode", Member::Locked, [](sNativeCall& call) {
            return cValue::Number(call.Hooks.LastKey ? call.Hooks.LastKey() : 0);
        }),
        // The player offers no accessibility aids.
        Member::Method("isAccessible", Member::Locked, [](sNativeCall&) { return cValue::Boolean(false); }),
        Member::Method("isDown", Member::Locked, [](sNativeCall& call) {
            return cValue::Boolean(call.Hooks.IsKeyDown &&
                                   call.Hooks.IsKeyDown(call.Convert().Int32(call.Argument(0))));
        }),
        Member::Method("isToggled", Member::Locked, [](sNativeCall&) { return cValue::Boolean(false); }),
    };
    static const struct {
        const char* Name;
        int Code;
    } codes[] = {
        {"ALT", 18},      {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17},     {"DELETEKEY", 46}, {"DOWN", 40},
        {"END", 35},      {"ENTER", 13},    {"ESCAPE", 27},   {"HOME", 36},        {"INSERT", 45},    {"LEFT", 37},
        {"PGDN", 34},     {"PGUP", 33},     {"RIGHT", 39},    {"SHIFT", ShiftKey}, {"SPACE", 32},     {"TAB", 9},
        {"UP", 38},
    };
    for (const auto& entry : codes)
        members.push_back(Member::Value(entry.Name, Member::Locked, cValue::Number(entry.Code)));
    builtins.Declare(key, members);
    MakeBroadcaster(builtins, key);
    builtins.Lock(key);
}

// hide and show answer 1 when the pointer was visible before, 0 when not.
// Mouse is locked as Key is.
void AddMouse(const sBuiltins& builtins)
{
    cObject& mouse = builtins.GlobalObject("Mouse");
    auto visible = std::make_shared<bool>(true);
    tMembers members;
    for (bool show : {false, true}) {
        members.push_back(Member::Method(show ? "show" : "hide", Member::Locked, [visible, show](sNativeCall& call) {
            bool was = *visible;
            *visible = show;
            if (call.Hooks.ShowMouse)
                call.Hooks.ShowMouse(show);
            return cValue::Number(was ? 1 : 0);
        }));
    }
    builtins.Declare(mouse, members);
    MakeBroadcaster(builtins, mouse);
    builtins.Lock(mouse);
}

// The ways a movie may be fitted to the window, as Stage.scaleMode names them.
const char* const ScaleModes[] = {"showAll", "noBorder", "exactFit", "noScale"};

bool SameLetters(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

// What scripts set on the stage: how the movie is fitted (one of
// ScaleModes; other names are ignored), how it is aligned and whether the
// context menu is shown. The player shows screen savers fitted whole, as
// the default asks; the settings are for the scripts that read them.
struct sStageSettings {
    const char* ScaleMode = ScaleModes[0];
    std::string Align;
    bool ShowMenu = true;
};

// The movie's frame in pixels, along one side.
tNativeFunction FrameSide(bool width)
{
    return [width](sNativeCall& call) {
        if (call.Target == nullptr)
            return cValue();
        const sTwipsRect& frame = call.Target->Movie().File.FrameRect;
        return cValue::Number((width ? frame.XMax - frame.XMin : frame.YMax - frame.YMin) / TwipsPerPixel);
    };
}

void AddStage(const sBuiltins& builtins)
{
    cObject& stage = builtins.GlobalObject("Stage");
    auto settings = std::make_shared<sStageSettings>();
    builtins.Declare(stage, {
        Member::Property("align", 0, [settings](sNativeCall&) { return cValue::String(settings->Align); },
                         [settings](sNativeCall& call) {
                             settings->Align = call.Text(0);
                             return cValue();
                         }).Numbered(666, 3),
        Member::Property("scaleMode", 0, [settings](sNativeCall&) { return cValue::String(settings->ScaleMode); },
                         [settings](sNativeCall& call) {
                             std::string name = call.Text(0);
                             for (const char* mode : ScaleModes)
                                 if (SameLetters(name, mode))
                                     settings->ScaleMode = mode;
                             return cValue();
                         }).Numbered(666, 1),
        Member::Property("height", 0, FrameSide(false)).Numbered(666, 7),
        Member::Property("width", 0, FrameSide(true)).Numbered(666, 5),
        Member::Property("showMenu", 0, [settings](sNativeCall&) { return cValue::Boolean(settings->ShowMenu); },
                         [settings](sNativeCall& call) {
                             settings->ShowMenu = ToBoolean(call.Argument(0), call.Version);
                             return cValue();
                         }).Numbered(666, 9),
    });
    MakeBroadcaster(builtins, stage);
}

// Camera and Microphone: the player has neither, as a local player without
// devices: get gives null and names an empty list. Their settings methods
// have nothing to set.
void AddDevice(const sBuiltins& builtins, const char* name, std::initializer_list<const char*> settings)
{
    tObjectRef prototype = builtins.Prototype();
    auto nothing = [](sNativeCall&) { return cValue(); };
    cObject& device = builtins.Constructor(name, nothing, prototype);
    cArrayMaker arrays(builtins.ArrayPrototype);
    builtins.Declare(device, {
        Member::Method("get", 0, [](sNativeCall&) { return cValue::Null(); }),
        Member::Property("names", 0, [arrays](sNativeCall&) { return cValue::Object(arrays.Make()); }),
    });
    tMembers members;
    for (const char* setting : settings)
        members.push_back(Member::Method(setting, Member::Hidden, nothing));
    builtins.Declare(*prototype, members);
}

}  // namespace

void AddInputObjects(const sBuiltins& builtins)
{
    AddKey(builtins);
    AddMouse(builtins);
    AddStage(builtins);
    AddDevice(builtins, "Camera",
              {"setMode", "setQuality", "setKeyFrameInterval", "setMotionLevel", "setLoopback", "setCursor"});
    AddDevice(builtins, "Microphone", {"setSilenceLevel", "setRate", "setGain", "setUseEchoSuppression"});
}
