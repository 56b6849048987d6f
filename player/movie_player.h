#pragma once
// A movie as the control plays it: the file, the main timeline with its
// clips, the interpreter, and the order of one frame's work. The control
// and the tools drive it with Tick at the movie's frame rate.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "player/actions/interpreter.h"
#include "player/actions/interval_timers.h"
#include "player/timeline/mouse_input.h"
#include "player/timeline/movie_clip.h"
#include "player/timeline/movie_definition.h"

// The highest file version whose movies this player plays as they were
// made: version 8's filters, blend modes and script bitmaps, and everything
// before.
constexpr int PlayerMajorVersion = 8;

// The player's platform and version as scripts read them, in the
// reference's form: "WIN 8,0,0,0".
inline std::string PlayerVersionText()
{
    return "WIN " + std::to_string(PlayerMajorVersion) + ",0,0,0";
}

// Scripts (frame scripts, clip events, handler functions) one frame runs.
constexpr size_t MaxFrameScripts = 16 * MaxPendingScripts;
// Actions all scripts and clip events of one frame run together.
constexpr size_t MaxFrameActions = 5 * ActionBudget;

class cTextField;

class cMoviePlayer {
public:
    // Hooks left empty get the player's own: a clock from the load, a
    // random source, and the keys that KeyDown and KeyUp report.
    explicit cMoviePlayer(sScriptHooks hooks);
    ~cMoviePlayer();
    cMoviePlayer(const cMoviePlayer&) = delete;
    cMoviePlayer& operator=(const cMoviePlayer&) = delete;

    // Reads a movie in place of the current one. False with a message
    // when it is not one; the player is then empty.
    bool Load(const uint8_t* data, size_t size, std::string& error);
    // The same for a movie file (see ReadMovieFile).
    bool LoadFile(const std::filesystem::path& path, std::string& error);
    void Unload();
    bool IsLoaded() const { return RootClip != nullptr; }

    // One frame: the first enters frame 1, each later one queues the
    // enterFrame events of the clips already there and advances the
    // timelines; then the scripts and clip events that became due run.
    void Tick();

    // The main timeline's own play state. Rewind goes to frame 1 and stops.
    void Play();
    void Stop();
    void Rewind();
    bool IsPlaying() const;

    // A variable of the main timeline, also by path: "a.b.name" or "/a/b:name".
    void SetVariable(const std::string& name, const std::string& value);
    std::string GetVariable(const std::string& name) const;

    // Keyboard input by virtual-key code. Clips hear keyDown and keyUp,
    // and so do Key's listeners; the editing keys edit the focused input
    // field; buttons run their actions for the special keys they name.
    void KeyDown(int code);
    void KeyUp(int code);
    // A key pressed and let go at once: the last key, not held.
    void KeyPress(int code);
    // A character typed: it goes into the focused input field, and
    // buttons run their actions for it.
    void TypeCharacter(char32_t c);

    // The mouse on the stage (twips) and its left button. Clips hear
    // mouseMove, mouseDown and mouseUp, and so do Mouse's listeners;
    // buttons and clips that take the mouse hear what it does to them.
    void MouseMove(int32_t x, int32_t y);
    void MouseDown();
    void MouseUp();
    // Whether the mouse is on a button or clip that wants the hand cursor.
    bool OverHandCursor() const { return Mouse.OverHandCursor(); }

    // What the movie plays: the mixer its output pulls, and how MP3 is decoded.
    cMovieSounds& Sound() { return *Sounds; }
    // Frames by which the main timeline has fallen behind its stream
    // sound: a host that plays them at once, drawing only the last, keeps
    // the pictures in step with the music.
    int FramesBehindSound() const;

    // 0 when empty.
    int Version() const;
    double FrameRate() const;
    sTwipsRect Frame() const;
    uint32_t Background() const;  // 0xRRGGBB
    // Whether the movie asks for smooth edges (any _quality but LOW).
    bool AntiAliased() const;
    cMovieClip* Root() const { return RootClip.get(); }
    const cMovieDefinition* Movie() const { return Definition.get(); }

private:
    // Runs what is due, then lets the clips taken off the stage go.
    void RunScripts();
    // Calls the intervals that are due, as scripts of the main timeline,
    // within the frame's action budget.
    void RunIntervals();
    void RunDueScripts();
    // Calls onSoundComplete of the Sound objects whose sounds ended.
    void CompleteSounds();
    void DropScripts(const char* note);
    // Mouse events for clips (ClipEvent flags) and Mouse's listeners.
    void HearMouse(uint32_t event, const char* message);
    // The same for the keyboard: event for clips, message for Key's listeners.
    void HearKey(uint32_t event, const char* message);
    // Queues event for every clip on the stage, runs what is due, then
    // sends message to the listeners of the global object broadcaster.
    void Broadcast(uint32_t event, const char* broadcaster, const char* message);
    // Queues the actions of the buttons on the stage for key (a button's key code).
    void PressButtonKeys(int key);
    // A click on a text field: the link of the markup clicked opens, and
    // the focus goes to an input or selectable field clicked, or leaves the
    // field that had it when the click is elsewhere.
    void ClickField();
    // The focused text field and its object; null when no field has the focus.
    cTextField* FocusedField(tObjectRef& object) const;
    // Tells the field's onChanged what its user typed.
    void TextChanged(const tObjectRef& object);
    // The class registered (Object.registerClass) for a name sprite is
    // exported under; undefined for none.
    cValue RegisteredClass(uint16_t sprite) const;
    // A step of making clip, placed from sprite, as the class registered
    // for it by now: its prototype, or its constructor run on the clip.
    void MakeAsRegisteredClass(cMovieClip& clip, uint16_t sprite, eClassStep step);
    // A path with dots names the variable after its last dot.
    std::string VariableAddress(const std::string& name) const;

    sScriptHooks Hooks;
    std::shared_ptr<cMovieSounds> Sounds = std::make_shared<cMovieSounds>();
    std::unique_ptr<cMovieDefinition> Definition;
    std::unique_ptr<sPlayerContext> Context;
    std::unique_ptr<cInterpreter> Interpreter;
    std::unique_ptr<cMovieClip> RootClip;
    std::shared_ptr<cIntervalTimers> Timers;
    bool Started = false;
    double LoadTime = 0;
    cMouseInput Mouse;
    std::set<int> KeysHeld;
    int LastKeyCode = 0;
};
