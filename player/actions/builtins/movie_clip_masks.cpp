// setMask(mask): the clip (or text field) the method is called on is shown
// only inside mask, a clip or text field given as itself or by its target
// path from the calling script's target; setMask(null) shows it whole
// again. Both objects stop being clip layers. True when the mask was
// found or none was given, false when a path led nowhere; undefined, and
// nothing changes, without an argument.
#include <string>

#include "player/actions/builtins/globals.h"
#include "player/actions/clip_paths.h"
#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

namespace {

// The script object of a clip or text field; null for other values.
tObjectRef DisplayObjectOf(const cValue& value)
{
    if (!value.Is(eValueKind::Object))
        return nullptr;
    const tObjectRef& object = value.AsObject();
    return object->Clip != nullptr || TextFieldOf(value) != nullptr ? object : nullptr;
}

// A clip or text field that was a clip layer is one no longer.
void StopClipLayer(const cValue& value)
{
    cMovieClip* clip = value.AsObject()->Clip;
    sDisplayObject* placement = clip != nullptr ? clip->Placement() : TextFieldOf(value)->Placement();
    if (placement != nullptr)
        placement->ClipDepth = 0;
}

// What the clips of the movie share, found from the object or the caller.
sPlayerContext* ContextOf(const cValue& value, const sNativeCall& call)
{
    if (cMovieClip* clip = value.AsObject()->Clip)
        return &clip->Shared();
    cMovieClip* parent = TextFieldOf(value)->ParentClip();
    parent = parent != nullptr ? parent : call.Target;
    return parent != nullptr ? &parent->Shared() : nullptr;
}

// The mask an argument names: itself, or the clip its text is the path of.
tObjectRef MaskNamed(const cValue& argument, const sNativeCall& call)
{
    if (argument.Is(eValueKind::Object))
        return DisplayObjectOf(argument);
    if (call.Target == nullptr)
        return nullptr;
    cMovieClip* clip = FindClipByPath(*call.Target, call.Convert().Text(argument), call.Version);
    return clip != nullptr ? clip->Variables : nullptr;
}

cValue SetMask(sNativeCall& call)
{
    tObjectRef masked = DisplayObjectOf(call.This);
    sPlayerContext* context = masked != nullptr ? ContextOf(call.This, call) : nullptr;
    if (context == nullptr || call.Arguments.empty())
        return cValue();
    cValue argument = call.Argument(0);
    tObjectRef mask;
    if (!argument.Is(eValueKind::Undefined) && !argument.Is(eValueKind::Null)) {
        mask = MaskNamed(argument, call);
        if (mask == nullptr)
            return cValue::Boolean(false);
    }
    StopClipLayer(call.This);
    if (mask != nullptr)
        StopClipLayer(cValue::Object(mask));
    context->Masks.Set(masked, mask);
    return cValue::Boolean(true);
}

}  // namespace

tMembers MaskMethods()
{
    return {Member::Method("setMask", Member::HiddenPermanent | Member::From6, SetMask)};
}
