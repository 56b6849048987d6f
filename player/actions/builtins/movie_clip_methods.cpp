// The methods every movie clip answers to, and the global functions that
// copy and remove clips by target.
#include "player/actions/builtins/movie_clip_methods.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/actions/builtins/globals.h"
#include "player/actions/clip_frames.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_properties.h"
#include "player/actions/conversions.h"
#include "player/actions/display_removal.h"
#include "player/actions/name_case.h"
#include "player/actions/native.h"
#include "player/text/text_field.h"
#include "player/timeline/clip_drag.h"
#include "player/timeline/movie_clip.h"

namespace {

// A clip given as a clip or as a target path from the calling script's target.
cMovieClip* ClipOf(const sNativeCall& call, const cValue& target)
{
    if (target.Is(eValueKind::Object))
        return target.AsObject()->Clip;
    if (call.Target == nullptr)
        return nullptr;
    return FindClipByPath(*call.Target, ToString(target, call.Version), call.Version);
}

// Calls the setter of a property with accessors that the clip or its class
// has; false when it has no such property. One without a setter ignores
// the value.
bool CallSetter(cMovieClip& clip, const sNativeCall& call, const std::string& name, const cValue& value)
{
    const cObject::sProperty* accessor = nullptr;
    const cObject* holder = nullptr;
    if (clip.Variables->Resolve(name, call.Version, false, accessor, holder) != nullptr || accessor == nullptr)
        return false;
    cValue result;
    if (accessor->Accessors->Setter.Is(eValueKind::Object) && call.Invoke)
        call.Invoke(accessor->Accessors->Setter, ClipValue(&clip), {value}, result);
    return true;
}

// Gives a new clip the properties of an init object in the order they were made;
// clip properties (_x, _alpha, …) take effect as properties, and the
// setters of the clip's class are called.
void ApplyInitObject(cMovieClip& clip, const sNativeCall& call, const cValue& init)
{
    if (!init.Is(eValueKind::Object))
        return;
    std::vector<std::string> names = init.AsObject()->Names();
    for (const std::string& name : names) {
        cValue value = init.AsObject()->Get(name, call.Version);
        int property = ClipPropertyNamed(name);
        if (property >= 0)
            SetClipProperty(clip, property, value, call.Version);
        else if (!CallSetter(clip, call, name, value))
            clip.Variables->Set(name, value, call.Version);
    }
}

cMovieClip* Duplicate(cMovieClip* clip, const cValue& name, const cValue& depth, int version)
{
    int displayDepth;
    if (clip == nullptr || !DisplayDepthOf(depth, version, displayDepth))
        return nullptr;
    return clip->Duplicate(ToString(name, version), displayDepth);
}

void Goto(const sNativeCall& call, bool play)
{
    cMovieClip* clip = ThisClip(call);
    cValue name = call.Argument(0);
    std::string path;
    if (clip != nullptr && SplitFramePath(name, path))
        clip = FindClipByPath(*clip, path, call.Version);
    int frame = clip != nullptr ? FrameNamed(*clip, name, call.Version) : -1;
    if (frame < 0)
        return;
    clip->GotoFrame(frame);
    clip->Playing = play;
}

// The methods of clips are hidden and permanent, each from the version
// that brought it.
constexpr uint16_t ClipMethod = Member::HiddenPermanent;

// A method of the clip "this" is, doing nothing on other objects.
tNativeFunction OnClip(void (*action)(cMovieClip&))
{
    return [action](sNativeCall& call) {
        if (cMovieClip* clip = ThisClip(call))
            action(*clip);
        return cValue();
    };
}

tMembers FrameMethods()
{
    return {
        Member::Method("play", ClipMethod, OnClip([](cMovieClip& clip) { clip.Playing = true; })),
        Member::Method("stop", ClipMethod, OnClip([](cMovieClip& clip) { clip.Playing = false; })),
        Member::Method("nextFrame", ClipMethod, OnClip([](cMovieClip& clip) { clip.StepFrame(1); })),
        Member::Method("prevFrame", ClipMethod, OnClip([](cMovieClip& clip) { clip.StepFrame(-1); })),
        Member::Method("gotoAndPlay", ClipMethod, [](sNativeCall& call) {
            Goto(call, true);
            return cValue();
        }),
        Member::Method("gotoAndStop", ClipMethod, [](sNativeCall& call) {
            Goto(call, false);
            return cValue();
        }),
    };
}

cValue SwapDepths(sNativeCall& call)
{
    cMovieClip* clip = ThisClip(call);
    cValue target = call.Argument(0);
    int depth;
    if (clip == nullptr || target.Is(eValueKind::Undefined))
        return cValue();
    // Another clip, by itself or by its path from this one, or a depth.
    cMovieClip* other = target.Is(eValueKind::Object) ? target.AsObject()->Clip
                        : target.Is(eValueKind::String) ? FindClipByPath(*clip, target.AsString(), call.Version)
                                                         : nullptr;
    // A text field of the same parent gives its depth as a clip does.
    const cTextField* field = TextFieldOf(target);
    if (field != nullptr) {
        if (field->OnStage() && field->ParentClip() == clip->Parent)
            clip->SwapDepths(field->Depth());
    } else if (other != nullptr || target.Is(eValueKind::Object)) {
        if (other != nullptr && other->Parent == clip->Parent && other->OnStage())
            clip->SwapDepths(other->Depth());
    } else if (DisplayDepthOf(target, call.Version, depth)) {
        clip->SwapDepths(depth);
    }
    return cValue();
}

tMembers DisplayListMethods()
{
    return {
        Member::Method("attachMovie", ClipMethod, [](sNativeCall& call) {
            cMovieClip* clip = ThisClip(call);
            int depth;
            if (clip == nullptr || !DisplayDepthOf(call.Argument(2), call.Version, depth))
                return cValue();
            // Movies of version 6 and before set what the init object holds
            // before the clip's first frame places what it shows; later ones
            // after, so that sizes set scale what it shows.
            auto init = [&call](cMovieClip& made) { ApplyInitObject(made, call, call.Argument(3)); };
            bool first = call.Version <= 6;
            cMovieClip* attached = clip->AttachSprite(call.Text(0), call.Text(1), depth,
                                                      first ? std::function<void(cMovieClip&)>(init) : nullptr);
            if (attached != nullptr && !first)
                init(*attached);
            return ClipValue(attached);
        }),
        Member::Method("swapDepths", ClipMethod, SwapDepths),
        Member::Method("duplicateMovieClip", ClipMethod, [](sNativeCall& call) {
            cMovieClip* copy = Duplicate(ThisClip(call), call.Argument(0), call.Argument(1), call.Version);
            if (copy != nullptr)
                ApplyInitObject(*copy, call, call.Argument(2));
            return ClipValue(copy);
        }),
        // Text fields and buttons that the method is applied to leave as clips do.
        Member::Method("removeMovieClip", ClipMethod, [](sNativeCall& call) {
            RemoveDisplayObject(call.This);
            return cValue();
        }),
        Member::Method("createEmptyMovieClip", ClipMethod | Member::From6, [](sNativeCall& call) {
            cMovieClip* clip = ThisClip(call);
            int depth;
            if (clip == nullptr || !DisplayDepthOf(call.Argument(1), call.Version, depth))
                return cValue();
            return ClipValue(clip->CreateEmptyChild(call.Text(0), depth));
        }),
    };
}

tMembers DepthMethods()
{
    return {
        Member::Method("getDepth", Member::Locked | Member::From6, ClipDepth),
        // One above the highest depth in use, and never below script depth 0.
        Member::Method("getNextHighestDepth", ClipMethod | Member::From7, [](sNativeCall& call) {
            cMovieClip* clip = ThisClip(call);
            if (clip == nullptr)
                return cValue();
            int highest = clip->DisplayList.empty() ? -1 : clip->DisplayList.rbegin()->first - ScriptDepthOffset;
            return cValue::Number(std::max(0, highest + 1));
        }),
        Member::Method("getInstanceAtDepth", ClipMethod | Member::From7, [](sNativeCall& call) {
            cMovieClip* clip = ThisClip(call);
            int depth;
            if (clip == nullptr || !DisplayDepthOf(call.Argument(0), call.Version, depth))
                return cValue();
            auto found = clip->DisplayList.find(depth);
            return found != clip->DisplayList.end() ? ClipValue(found->second.Clip.get()) : cValue();
        }),
    };
}

// What clips say of the movie they come from: its size, all of it loaded,
// as every movie is in memory as a whole, and its file version.
tMembers MovieMethods()
{
    tNativeFunction size = [](sNativeCall& call) {
        cMovieClip* clip = ThisClip(call);
        return clip != nullptr ? cValue::Number(static_cast<double>(clip->MovieSize())) : cValue();
    };
    return {
        Member::Method("getBytesTotal", ClipMethod, size),
        Member::Method("getBytesLoaded", ClipMethod, size),
        Member::Method("getSWFVersion", ClipMethod, [](sNativeCall& call) {
            cMovieClip* clip = ThisClip(call);
            return clip != nullptr ? cValue::Number(clip->Movie().File.Version) : cValue();
        }),
    };
}

// The player opens no addresses: of what clips load, only an "FSCommand:"
// address reaches the player, with getURL's window as its arguments.
// unloadMovie has nothing to unload, and no stream plays sound or video
// in a clip.
tMembers LoadingMethods()
{
    auto command = [](size_t arguments) {
        return [arguments](sNativeCall& call) {
            std::string url = call.Text(0);
            if (StartsWithIgnoringCase(url, "FSCommand:") && call.Hooks.FSCommand)
                call.Hooks.FSCommand(url.substr(strlen("FSCommand:")), arguments > 0 ? call.Text(1) : "");
            return cValue();
        };
    };
    auto nothing = [](sNativeCall&) { return cValue(); };
    return {
        Member::Method("getURL", ClipMethod, command(1)),
        Member::Method("unloadMovie", ClipMethod, nothing),
        Member::Method("loadVariables", ClipMethod, command(0)),
        Member::Method("loadMovie", ClipMethod, command(0)),
        Member::Method("attachAudio", ClipMethod | Member::From6, nothing),
        Member::Method("attachVideo", ClipMethod | Member::From6, nothing),
    };
}

// startDrag(lockCenter, left, top, right, bottom), the limits in pixels
// of the parent's coordinates, and stopDrag().
tMembers DragMethods()
{
    return {
        Member::Method("startDrag", ClipMethod, [](sNativeCall& call) {
            cMovieClip* clip = ThisClip(call);
            if (clip == nullptr)
                return cValue();
            std::optional<sDragLimits> limits;
            if (call.Arguments.size() >= 5) {
                auto pixels = [&call](size_t index) { return call.Convert().Number(call.Argument(index)) * TwipsPerPixel; };
                limits = sDragLimits{pixels(1), pixels(2), pixels(3), pixels(4)};
            }
            StartDrag(*clip, ToBoolean(call.Argument(0), call.Version), limits);
            return cValue();
        }),
        Member::Method("stopDrag", ClipMethod, OnClip([](cMovieClip& clip) { StopDrag(clip.Shared()); })),
    };
}

}  // namespace

bool DisplayDepthOf(const cValue& depth, int version, int& displayDepth)
{
    double key = static_cast<double>(ToInt32(depth, version)) + ScriptDepthOffset;
    if (!(key >= 0 && key <= MaxDisplayDepth))
        return false;
    displayDepth = static_cast<int>(key);
    return true;
}

cMovieClip* ThisClip(const sNativeCall& call)
{
    return call.This.Is(eValueKind::Object) ? call.This.AsObject()->Clip : nullptr;
}

cValue ClipDepth(sNativeCall& call)
{
    cMovieClip* clip = ThisClip(call);
    return clip != nullptr ? cValue::Number(clip->Depth() - ScriptDepthOffset) : cValue();
}

tObjectRef MakeMovieClipPrototype(const sBuiltins& builtins, const std::weak_ptr<cObject>& globals)
{
    tObjectRef prototype = builtins.Prototype();
    // What the pointer does over clips that act as buttons.
    tMembers members = {
        Member::Value("useHandCursor", Member::Hidden, cValue::Boolean(true)),
        Member::Value("enabled", Member::Hidden, cValue::Boolean(true)),
    };
    for (const tMembers& part : {ClipEffectMembers(builtins, globals), LoadingMethods(), DisplayListMethods(),
                                 ClipGeometryMethods(), MovieMethods(), DepthMethods(), MaskMethods(),
                                 FrameMethods(), DragMethods(), ClipDrawingMethods()})
        members.insert(members.end(), part.begin(), part.end());
    builtins.Declare(*prototype, members);
    return prototype;
}

// The global functions that copy and remove clips by target.
void AddMovieClipFunctions(const sBuiltins& builtins)
{
    builtins.Declare(builtins.Globals, {
        Member::Method("duplicateMovieClip", Member::Hidden, [](sNativeCall& call) {
            Duplicate(ClipOf(call, call.Argument(0)), call.Argument(1), call.Argument(2), call.Version);
            return cValue();
        }),
        Member::Method("removeMovieClip", Member::Hidden, [](sNativeCall& call) {
            cValue target = call.Argument(0);
            if (target.Is(eValueKind::Object))
                RemoveDisplayObject(target);
            else if (cMovieClip* clip = ClipOf(call, target))
                clip->RemoveFromParent();
            return cValue();
        }),
    });
}
