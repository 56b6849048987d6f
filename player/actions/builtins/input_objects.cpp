// Key and Mouse: the keyboard through the key hooks, the pointer through
// the mouse hook. They and Stage are broadcasters (see broadcaster.cpp):
// the player's input calls their listeners through broadcastMessage.
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"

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

void AddKey(const sBuiltins& builtins)
{
    cObject& key = builtins.GlobalObject("Key");
    builtins.Method(key, "isDown", [](sNativeCall& call) {
        return cValue::Boolean(call.Hooks.IsKeyDown && call.Hooks.IsKeyDown(call.Convert().Int32(call.Argument(0))));
    });
    builtins.Method(key, "isToggled", [](sNativeCall&) { return cValue::Boolean(false); });
    builtins.Method(key, "getCode", [](sNativeCall& call) {
        return cValue::Number(call.Hooks.LastKey ? call.Hooks.LastKey() : 0);
    });
    builtins.Method(key, "getAscii", [](sNativeCall& call) {
        int code = call.Hooks.LastKey ? call.Hooks.LastKey() : 0;
        bool shift = call.Hooks.IsKeyDown && call.Hooks.IsKeyDown(ShiftKey);
        return cValue::Number(AsciiOfKey(code, shift));
    });
    MakeBroadcaster(builtins, key);
    static const struct {
        const char* Name;
        int Code;
    } codes[] = {
        {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46}, {"DOWN", 40},    {"END", 35},
        {"ENTER", 13},    {"ESCAPE", 27},   {"HOME", 36},    {"INSERT", 45},    {"LEFT", 37},    {"PGDN", 34},
        {"PGUP", 33},     {"RIGHT", 39},    {"SHIFT", ShiftKey}, {"SPACE", 32}, {"TAB", 9},      {"UP", 38},
    };
    for (const auto& entry : codes)
        builtins.Constant(key, entry.Name, cValue::Number(entry.Code));
}

// hide and show answer 1 when the pointer was visible before, 0 when not.
void AddMouse(const sBuiltins& builtins)
{
    cObject& mouse = builtins.GlobalObject("Mouse");
    auto visible = std::make_shared<bool>(true);
    for (bool show : {false, true}) {
        builtins.Method(mouse, show ? "show" : "hide", [visible, show](sNativeCall& call) {
            bool was = *visible;
            *visible = show;
            if (call.Hooks.ShowMouse)
                call.Hooks.ShowMouse(show);
            return cValue::Number(was ? 1 : 0);
        });
    }
    MakeBroadcaster(builtins, mouse);
}

}  // namespace

void AddInputObjects(const sBuiltins& builtins)
{
    AddKey(builtins);
    AddMouse(builtins);
    // The stage's own properties come with the player's window; scripts
    // listen to it for resizes.
    MakeBroadcaster(builtins, builtins.GlobalObject("Stage"));
}
