// The actions that move timelines, find, copy and remove clips, read and
// write their numbered properties, and reach the world outside the movie:
// addresses, trace lines, the clock and chance; drags. Quality and sound
// actions are accepted and do nothing here.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

#include "player/actions/action_codes.h"
#include "player/actions/characters.h"
#include "player/actions/clip_frames.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_properties.h"
#include "player/actions/conversions.h"
#include "player/actions/display_removal.h"
#include "player/actions/interpreter_run.h"
#include "player/actions/name_case.h"
#include "player/swf/records.h"
#include "player/text/text_field.h"
#include "player/timeline/clip_drag.h"
#include "player/timeline/movie_clip.h"

// Carries out the actions that touch clips and the host. DoMovieAction switches on the action
// code, takes operands from the record's data or off the stack, and leaves the longer jobs to the
// methods before it; a code it does not handle gives nullopt. Clips come from TargetClip or
// FrameReference, and both find nothing while Target is null. SetTarget moves Target for the
// actions that follow in the same run, so the order of actions matters.
void cRun::GetUrl(const std::string& url, const std::string& target)
{
    if (StartsWithIgnoringCase(url, "FSCommand:")) {
        // Without a hook the command is dropped; it does not go on to the note below.
        if (Hooks.FSCommand)
            Hooks.FSCommand(url.substr(strlen("FSCommand:")), target);
        return;
    }
    Note("The player opens no addresses: " + url + " (target \"" + target + "\")");
}

void cRun::GotoFrame(cMovieClip* clip, int frame, bool play)
{
    // A frame past the last is the last.
    if (clip == nullptr || frame < 0 || clip->FrameCount() == 0)
        return;
    clip->GotoFrame(std::min(frame, clip->FrameCount() - 1));
    clip->Playing = play;
}

bool cRun::FrameReference(const cValue& frame, cMovieClip*& clip, int& index)
{
    // The path before a frame's ":" is a variable's path, read through the
    // scope chain.
    clip = &Here();
    cValue name = frame;
    std::string path;
    if (SplitFramePath(name, path)) {
        cValue found = PathValue(path);
        clip = found.Is(eValueKind::Object) ? found.AsObject()->Clip : nullptr;
    }
    if (clip == nullptr)
        return false;
    index = FrameNamed(*clip, name, Version());
    return index >= 0;
}

eFlow cRun::CallFrame(const cValue& frame)
{
    cMovieClip* clip;
    int index;
    if (!FrameReference(frame, clip, index))
        return eFlow::Next;
    // Once Enter has succeeded, Leave must follow. That is why the loop below breaks out on a
    // throw instead of returning.
    if (!Enter("frame calls"))
        return eFlow::Abandon;
    eFlow flow = eFlow::Next;
    for (const sFrameScript& script : clip->FrameScripts(index)) {
        // Each script gets a run of its own, so a SetTarget inside it does not move the caller's
        // Target. The clip itself stays on its current frame.
        cRun run(Interpreter, Hooks, *clip, Limits);
        flow = run.Execute(script.Actions, script.Length);
        // The thrown value belongs to the inner run, which ends with this pass of the loop, so it
        // is copied out first.
        if (flow == eFlow::Throw)
            Thrown = run.Thrown;
        if (flow == eFlow::Throw || flow == eFlow::Abandon)
            break;
        flow = eFlow::Next;  // a Return ends only the called frame's script
    }
    Leave();
    return flow;
}

void cRun::CloneSprite(const std::string& source, const std::string& name, const cValue& depth)
{
    // The depth is the display list's own: compilers add the offset of
    // script depths themselves.
    cValue target = TargetValue(source, Here());
    cMovieClip* clip = target.Is(eValueKind::Object) ? target.AsObject()->Clip : nullptr;
    const cTextField* field = TextFieldOf(target);
    double key = ToInteger(depth, Version());
    if (key < 0 || key > MaxDisplayDepth)
        return;
    if (clip != nullptr)
        clip->Duplicate(name, static_cast<int>(key));
    else if (field != nullptr && field->OnStage())
        field->ParentClip()->DuplicateTextField(field->Depth(), name, static_cast<int>(key));
}

void cRun::SetTarget(const std::string& path)
{
    // Paths start from the script's own clip, which is the target of an
    // empty path. Once that clip has left the stage no target is found,
    // and a clip off the stage is no target.
    Target = path.empty() ? &Original : TargetClip(path, Original);
    if (Target != nullptr && (!Target->OnStage() || !Original.OnStage()))
        Target = nullptr;
}

cMovieClip* cRun::PropertyClip(const std::string& path)
{
    // From the target; with none, from the script's own clip, which an
    // empty path does not name then.
    if (Target != nullptr)
        return TargetClip(path, *Target);
    return path.empty() ? nullptr : TargetClip(path, Original);
}

std::optional<eFlow> cRun::DoMovieAction(uint8_t code, cBitReader& data)
{
    const int version = Version();
    switch (code) {
    case Action::NextFrame:
    case Action::PrevFrame:
        if (Target != nullptr)
            Target->StepFrame(code == Action::NextFrame ? 1 : -1);
        return eFlow::Next;
    case Action::Play:
    case Action::Stop:
        if (Target != nullptr)
            Target->Playing = code == Action::Play;
        return eFlow::Next;
    case Action::GotoFrame:
        GotoFrame(Target, data.U16(), false);
        return eFlow::Next;
    case Action::GotoLabel:
        if (Target != nullptr)
            GotoFrame(Target, Target->TimelineOf().FrameOfLabel(ReadString(data)), false);
        return eFlow::Next;
    case Action::GotoFrame2: {
        uint8_t flags = data.U8();
        uint16_t bias = (flags & 0x02) ? data.U16() : 0;
        cValue frame = Pop();
        if (!frame.Is(eValueKind::String) && bias != 0)
            frame = cValue::Number(ToNumber(frame, version) + bias);
        cMovieClip* clip;
        int index;
        if (FrameReference(frame, clip, index))
            GotoFrame(clip, index, (flags & 0x01) != 0);
        return eFlow::Next;
    }
    case Action::Call:
        return CallFrame(Pop());
    case Action::SetTarget:
        SetTarget(ReadString(data));
        return eFlow::Next;
    case Action::SetTarget2:
        // Clips and objects name their target by their text (a clip by
        // its path, whichever clip that path now finds).
        SetTarget(Text(Pop()));
        return eFlow::Next;
    case Action::GetURL: {
        std::string url = ReadString(data);
        GetUrl(url, ReadString(data));
        return eFlow::Next;
    }
    case Action::GetURL2: {
        std::string target = ToString(Pop(), version);
        GetUrl(ToString(Pop(), version), target);
        return eFlow::Next;
    }
    case Action::GetProperty: {
        // The index is a number as scripts convert it; one that is no
        // property (negative, NaN) reads as undefined.
        double property = std::trunc(Convert.Number(Pop()));
        cMovieClip* clip = PropertyClip(ToString(Pop(), version));
        bool known = property >= 0 && property <= ClipProperty::Last;
        return Continue(Push(clip != nullptr && known ? GetClipProperty(*clip, static_cast<int>(property), version)
                                                      : cValue()));
    }
    case Action::SetProperty: {
        cValue value = Pop();
        int property = static_cast<int>(ToInt32(Pop(), version));
        if (cMovieClip* clip = PropertyClip(ToString(Pop(), version)))
            SetClipProperty(*clip, property, value, version);
        return eFlow::Next;
    }
    case Action::CloneSprite: {
        cValue depth = Pop();
        std::string name = ToString(Pop(), version);
        CloneSprite(ToString(Pop(), version), name, depth);
        return eFlow::Next;
    }
    case Action::RemoveSprite:
        RemoveDisplayObject(TargetValue(ToString(Pop(), version), Here()));
        return eFlow::Next;
    case Action::StartDrag: {
        cMovieClip* clip = TargetClip(ToString(Pop(), version), Here());
        bool lockCenter = ToBoolean(Pop(), version);
        std::optional<sDragLimits> limits;
        if (ToBoolean(Pop(), version)) {
            double bottom = Convert.Number(Pop()), right = Convert.Number(Pop());
            double top = Convert.Number(Pop()), left = Convert.Number(Pop());
            limits = sDragLimits{left * TwipsPerPixel, top * TwipsPerPixel, right * TwipsPerPixel, bottom * TwipsPerPixel};
        }
        if (clip != nullptr)
            StartDrag(*clip, lockCenter, limits);
        return eFlow::Next;
    }
    case Action::ToggleQuality:
        if (Target != nullptr) {
            eQuality& quality = Target->Shared().Quality;
            quality = quality == eQuality::Low ? eQuality::High : eQuality::Low;
        }
        return eFlow::Next;
    case Action::EndDrag:
        if (Target != nullptr)
            StopDrag(Target->Shared());
        return eFlow::Next;
    case Action::StopSounds:
        if (Target != nullptr)
            Target->Shared().Sounds->Mixer().StopAll();
        return eFlow::Next;
    case Action::Trace: {
        // Undefined traces by name in every version; a carriage return breaks
        // the line. A toString that throws still leaves its text traced (the
        // fallback of a value without one) before the throw goes on.
        cValue value = Pop();
        std::string line = TextAsUtf8(value.Is(eValueKind::Undefined) ? "undefined" : Convert.Text(value), version);
        std::replace(line.begin(), line.end(), '\r', '\n');
        Trace(line);
        return TakePending();
    }
    case Action::GetTime:
        return Continue(Push(cValue::Number(Hooks.Time ? Hooks.Time() : 0)));
    case Action::RandomNumber: {
        double limit = ToInteger(Pop(), version);
        uint32_t bound = limit >= 1 && limit < 4294967296.0 ? static_cast<uint32_t>(limit) : 1;
        return Continue(Push(cValue::Number(Hooks.Random ? Hooks.Random(bound) : 0)));
    }
    default:
        return std::nullopt;
    }
}
