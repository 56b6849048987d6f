#include "player/movie_player.h"

#include <chrono>
#include <cstring>
#include <random>

#include "player/actions/builtins/globals.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/name_case.h"
#include "player/movie_file.h"
#include "player/text/field_geometry.h"
#include "player/text/text_editing.h"
#include "player/text/text_field.h"
#include "player/timeline/clip_drag.h"

namespace {

double NowMilliseconds()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

cMoviePlayer::cMoviePlayer(sScriptHooks hooks) : Hooks(std::move(hooks))
{
    if (!Hooks.Time)
        Hooks.Time = [this] { return NowMilliseconds() - LoadTime; };
    if (!Hooks.Random) {
        auto engine = std::make_shared<std::mt19937>(std::random_device()());
        Hooks.Random = [engine](uint32_t limit) {
            return limit == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, limit - 1)(*engine);
        };
    }
    if (!Hooks.IsKeyDown)
        Hooks.IsKeyDown = [this](int code) { return KeysHeld.count(code) != 0; };
    if (!Hooks.LastKey)
        Hooks.LastKey = [this] { return LastKeyCode; };
}

cMoviePlayer::~cMoviePlayer()
{
    Unload();
}

bool cMoviePlayer::Load(const uint8_t* data, size_t size, std::string& error)
{
    Unload();
    auto definition = std::make_unique<cMovieDefinition>();
    if (!definition->Load(data, size, error))
        return false;
    Definition = std::move(definition);
    Interpreter = std::make_unique<cInterpreter>(Definition->File.Version, Hooks);
    Context = std::make_unique<sPlayerContext>();
    Context->Sounds = Sounds;
    Context->Movie = Definition.get();
    Context->ClipPrototype = PrototypeOf(*Interpreter->Globals, "MovieClip", Interpreter->Version);
    Context->TextFieldPrototype = PrototypeOf(*Interpreter->Globals, "TextField", Interpreter->Version);
    Context->ArrayPrototype = PrototypeOf(*Interpreter->Globals, "Array", Interpreter->Version);
    Context->ButtonPrototype = PrototypeOf(*Interpreter->Globals, "Button", Interpreter->Version);
    Context->MakeAsClass = [this](cMovieClip& clip, uint16_t sprite, eClassStep step) {
        MakeAsRegisteredClass(clip, sprite, step);
    };
    Timers = std::make_shared<cIntervalTimers>();
    AddIntervalFunctions(*Interpreter->Globals, Interpreter->Version, Timers);
    RootClip = std::make_unique<cMovieClip>(*Context, Definition->Main, nullptr, 0);
    // The first movie finds the player's version among its variables.
    RootClip->Variables->Set("$version", cValue::String(PlayerVersionText()), Interpreter->Version);
    LoadTime = NowMilliseconds();
    return true;
}

bool cMoviePlayer::LoadFile(const std::filesystem::path& path, std::string& error)
{
    Unload();
    std::vector<uint8_t> data;
    return ReadMovieFile(path, data, error) && Load(data.data(), data.size(), error);
}

void cMoviePlayer::Unload()
{
    // The sounds decode from the movie's data: they stop before it goes.
    Sounds->Reset();
    // Clips first: they count themselves out of the context.
    if (Context)
        Context->Removed.clear();
    RootClip.reset();
    Timers.reset();
    Interpreter.reset();
    Context.reset();
    Definition.reset();
    Started = false;
}

void cMoviePlayer::Tick()
{
    if (!RootClip)
        return;
    Interpreter->EndFrame();
    if (!Started) {
        Started = true;
        RootClip->Start();
        RootClip->QueueClipEvent(ClipEvent::Load);
    } else {
        RootClip->Advance();
    }
    RunScripts();
    RunIntervals();
    CompleteSounds();
}

void cMoviePlayer::CompleteSounds()
{
    for (uint32_t voice : Sounds->Mixer().TakeEnded()) {
        tObjectRef sound = Context->SoundCompletions.Take(voice);
        cValue result;
        if (sound != nullptr)
            Interpreter->CallMethod(*RootClip, cValue::Object(sound), "onSoundComplete", {}, result);
    }
    RunScripts();
}

int cMoviePlayer::FramesBehindSound() const
{
    return RootClip ? Sounds->FramesBehind(RootClip->SoundOwner(), FrameRate()) : 0;
}

void cMoviePlayer::RunIntervals()
{
    const size_t start = Interpreter->ActionsRun();
    Timers->RunDue(Hooks.Time(), [this, start](const sInterval& interval) {
        cValue result;
        if (interval.Method.empty())
            Interpreter->CallFunction(*RootClip, interval.Function, cValue(), interval.Arguments, result);
        else
            Interpreter->CallMethod(*RootClip, interval.Function, interval.Method, interval.Arguments, result);
        // Calls may queue scripts (a frame moved, a clip made); they run now.
        RunScripts();
        if (Interpreter->ActionsRun() - start < MaxFrameActions)
            return true;
        SendNote(Hooks, "Intervals ran too long in this frame; the rest were left for the next frame.");
        return false;
    });
}

void cMoviePlayer::RunScripts()
{
    RunDueScripts();
    // No script runs now: the clips taken off the stage can go, those that
    // waited for their unload events too.
    cMovieClip::SweepUnloaded(*Context);
    Context->Removed.clear();
}

void cMoviePlayer::RunDueScripts()
{
    // Scripts may move timelines and queue more scripts; those run in turn.
    // Timelines that keep sending each other to new frames stop after a
    // bounded number of scripts, and all scripts of a frame together after
    // MaxFrameActions actions.
    const size_t start = Interpreter->ActionsRun();
    for (size_t count = 0; !Context->Scripts.Empty(); ++count) {
        if (count == MaxFrameScripts) {
            DropScripts("Scripts kept moving timelines; the rest of this frame's scripts were dropped.");
            return;
        }
        if (Interpreter->ActionsRun() - start >= MaxFrameActions) {
            DropScripts("Scripts ran too long in this frame; the rest of its scripts were dropped.");
            return;
        }
        sPendingScript script = Context->Scripts.Pop();
        if (!script.ClipExists())
            continue;
        cValue result;
        if (script.Handler != nullptr) {
            Interpreter->CallMethod(*script.Clip, ClipValue(script.Clip), script.Handler, {}, result);
        } else if (script.ClassStep != eClassStep::None) {
            MakeAsRegisteredClass(*script.Clip, script.ClassSprite, script.ClassStep);
        } else {
            Interpreter->Run(*script.Clip, script.Actions, script.Length);
        }
    }
}

void cMoviePlayer::MakeAsRegisteredClass(cMovieClip& clip, uint16_t sprite, eClassStep step)
{
    // Movies before version 6 make their clips as movie clips only.
    cValue constructor = Interpreter->Version >= 6 ? RegisteredClass(sprite) : cValue();
    if (!constructor.Is(eValueKind::Object))
        return;
    if (step == eClassStep::Constructor) {
        Interpreter->ConstructOn(clip, constructor, ClipValue(&clip));
        return;
    }
    if (tObjectRef prototype = Interpreter->ClassPrototype(clip, constructor))
        clip.Variables->SetPrototype(prototype);
}

cValue cMoviePlayer::RegisteredClass(uint16_t sprite) const
{
    tObjectRef registry = ClassRegistry(*Interpreter->Globals, Interpreter->Version);
    if (registry == nullptr)
        return cValue();
    for (const cMovieDefinition::sExport& entry : Definition->Exports) {
        const cValue* constructor =
            entry.Character == sprite ? registry->Find(entry.Name, Interpreter->Version) : nullptr;
        if (constructor != nullptr)
            return *constructor;
    }
    return cValue();
}

void cMoviePlayer::DropScripts(const char* note)
{
    Context->Scripts.Clear();
    SendNote(Hooks, note);
}

void cMoviePlayer::Play()
{
    if (RootClip)
        RootClip->Playing = true;
}

void cMoviePlayer::Stop()
{
    if (RootClip)
        RootClip->Playing = false;
}

void cMoviePlayer::Rewind()
{
    if (!RootClip)
        return;
    if (Started)
        RootClip->GotoFrame(0);
    RootClip->Playing = false;
    RunScripts();
}

bool cMoviePlayer::IsPlaying() const
{
    return RootClip && RootClip->Playing;
}

std::string cMoviePlayer::VariableAddress(const std::string& name) const
{
    if (name.find(':') != std::string::npos)
        return name;
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return name;
    return name.substr(0, dot) + ":" + name.substr(dot + 1);
}

void cMoviePlayer::SetVariable(const std::string& name, const std::string& value)
{
    if (RootClip)
        Interpreter->SetVariable(*RootClip, VariableAddress(name), cValue::String(value));
}

std::string cMoviePlayer::GetVariable(const std::string& name) const
{
    if (!RootClip)
        return std::string();
    return ToString(Interpreter->GetVariable(*RootClip, VariableAddress(name)), Interpreter->Version);
}

namespace {

// The key codes buttons name for the keys that type no character, by virtual-key code.
int ButtonKeyOf(int code)
{
    static const std::pair<int, int> keys[] = {{37, 1}, {39, 2}, {36, 3},  {35, 4},  {45, 5},  {46, 6},  {8, 8},
                                               {13, 13}, {38, 14}, {40, 15}, {33, 16}, {34, 17}, {9, 18}, {27, 19}};
    for (const auto& [virtualKey, buttonKey] : keys)
        if (virtualKey == code)
            return buttonKey;
    return 0;
}

constexpr int ShiftKey = 16;

// Links of a movie's markup open only as web and mail addresses: a path or
// a program named there is no link to follow.
bool IsWebAddress(const std::string& url)
{
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (url.size() > strlen(scheme) && StartsWithIgnoringCase(url, scheme))
            return true;
    return false;
}

}  // namespace

void cMoviePlayer::KeyDown(int code)
{
    KeysHeld.insert(code);
    LastKeyCode = code;
    if (!RootClip || !Started)
        return;
    tObjectRef object;
    if (cTextField* field = FocusedField(object); field != nullptr && EditKey(*field, code, KeysHeld.count(ShiftKey) != 0))
        TextChanged(object);
    PressButtonKeys(ButtonKeyOf(code));
    HearKey(ClipEvent::KeyDown, "onKeyDown");
}

void cMoviePlayer::KeyPress(int code)
{
    LastKeyCode = code;
}

void cMoviePlayer::KeyUp(int code)
{
    KeysHeld.erase(code);
    if (RootClip && Started)
        HearKey(ClipEvent::KeyUp, "onKeyUp");
}

void cMoviePlayer::TypeCharacter(char32_t c)
{
    if (!RootClip || !Started)
        return;
    tObjectRef object;
    if (cTextField* field = FocusedField(object); field != nullptr && ::TypeCharacter(*field, c))
        TextChanged(object);
    if (c >= 32 && c < 127)
        PressButtonKeys(static_cast<int>(c));
    RunScripts();
}

void cMoviePlayer::PressButtonKeys(int key)
{
    if (key == 0)
        return;
    for (cMovieClip* clip : RootClip->ClipsNewestFirst())
        clip->QueueButtonKeyActions(static_cast<uint8_t>(key));
}

cTextField* cMoviePlayer::FocusedField(tObjectRef& object) const
{
    object = Context->Focus.Focused();
    return object != nullptr ? TextFieldOf(cValue::Object(object)) : nullptr;
}

void cMoviePlayer::TextChanged(const tObjectRef& object)
{
    cValue result;
    if (object->Lookup("onChanged", Interpreter->Version) != nullptr)
        Interpreter->CallMethod(*RootClip, cValue::Object(object), "onChanged", {cValue::Object(object)}, result);
    RunScripts();
}

void cMoviePlayer::ClickField()
{
    double x = 0, y = 0;
    tObjectRef under = FieldAt(*RootClip, Context->MouseX, Context->MouseY, x, y);
    cTextField* field = TextFieldOf(cValue::Object(under));
    size_t index = 0;
    if (field != nullptr && field->Html && sFieldGeometry(*field, field->Look()).CharacterAt(x, y, index)) {
        sTextFormat format = field->Content.FormatOver(index, index + 1);
        if (IsWebAddress(format.Url.value_or("")) && Hooks.OpenLink)
            Hooks.OpenLink(*format.Url, format.Target.value_or(""));
    }
    if (field != nullptr && !field->Editable && !field->Selectable)
        under = nullptr;
    if (under == Context->Focus.Focused())
        return;
    // The focus's listeners are those of the Selection object.
    cValue selection = Interpreter->Globals->Get("Selection", Interpreter->Version);
    tObjectRef listeners = selection.Is(eValueKind::Object) ? selection.AsObject() : nullptr;
    ChangeFocus(Context->Focus, under, listeners, [this](const tObjectRef& object, const char* method,
                                                         const std::vector<cValue>& arguments) {
        cValue result;
        if (object->Lookup(method, Interpreter->Version) != nullptr)
            Interpreter->CallMethod(*RootClip, cValue::Object(object), method, arguments, result);
    });
    // A click puts the caret at the end rather than selecting everything.
    if (field != nullptr && under != nullptr && field->Editable) {
        size_t end = field->PlainText().empty() ? 0 : field->Content.Length();
        field->Selection = {true, end, end, end};
    }
    RunScripts();
}

void cMoviePlayer::MouseMove(int32_t x, int32_t y)
{
    if (!RootClip || !Started)
        return;
    Context->MouseX = x;
    Context->MouseY = y;
    FollowMouse(*Context);
    Mouse.Move(*RootClip, x, y);
    HearMouse(ClipEvent::MouseMove, "onMouseMove");
}

void cMoviePlayer::MouseDown()
{
    if (!RootClip || !Started)
        return;
    Mouse.Press(*RootClip);
    if (!Mouse.PressedOnTarget())
        ClickField();
    HearMouse(ClipEvent::MouseDown, "onMouseDown");
}

void cMoviePlayer::MouseUp()
{
    if (!RootClip || !Started)
        return;
    Mouse.Release(*RootClip);
    HearMouse(ClipEvent::MouseUp, "onMouseUp");
}

void cMoviePlayer::HearMouse(uint32_t event, const char* message)
{
    Broadcast(event, "Mouse", message);
}

void cMoviePlayer::HearKey(uint32_t event, const char* message)
{
    Broadcast(event, "Key", message);
}

void cMoviePlayer::Broadcast(uint32_t event, const char* broadcaster, const char* message)
{
    for (cMovieClip* clip : RootClip->ClipsNewestFirst())
        clip->QueueClipEvent(event);
    RunScripts();
    cValue listeners = Interpreter->Globals->Get(broadcaster, Interpreter->Version);
    cValue result;
    if (listeners.Is(eValueKind::Object))
        Interpreter->CallMethod(*RootClip, listeners, "broadcastMessage", {cValue::String(message)}, result);
    RunScripts();
}

int cMoviePlayer::Version() const
{
    return Definition ? Definition->File.Version : 0;
}

double cMoviePlayer::FrameRate() const
{
    return Definition ? Definition->File.FramesPerSecond() : 0;
}

sTwipsRect cMoviePlayer::Frame() const
{
    return Definition ? Definition->File.FrameRect : sTwipsRect();
}

uint32_t cMoviePlayer::Background() const
{
    return Context ? Context->Background.value_or(0xFFFFFF) : 0xFFFFFF;
}

bool cMoviePlayer::AntiAliased() const
{
    return !Context || Context->Quality != eQuality::Low;
}
