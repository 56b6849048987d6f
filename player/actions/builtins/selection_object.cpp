// Selection: which text field or clip has the keyboard focus, and the
// selected characters of a focused text field. The focus is the player's
// (it reaches the natives through the clip the calling script acts on);
// scripts move it with setFocus, and listeners added through the
// broadcaster methods hear onSetFocus(oldFocus, newFocus).
#include "player/actions/builtins/selection_object.h"

#include <algorithm>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

namespace {

// The player's focus, or null for a call without a clip to act on.
cKeyboardFocus* FocusOf(const sNativeCall& call)
{
    return call.Target != nullptr ? &call.Target->Shared().Focus : nullptr;
}

cValue FocusValue(const tObjectRef& object)
{
    return object != nullptr ? cValue::Object(object) : cValue::Null();
}

// The focused text field, or null.
cTextField* FocusedField(const sNativeCall& call)
{
    cKeyboardFocus* focus = FocusOf(call);
    return focus != nullptr ? focus->FocusedField() : nullptr;
}

// What setFocus takes: a text field or clip, or its path from the calling script's target.
tObjectRef FocusTarget(const sNativeCall& call, const cValue& target)
{
    if (target.Is(eValueKind::Object))
        return target.AsObject();
    if (!target.Is(eValueKind::String) || call.Target == nullptr)
        return nullptr;
    cMovieClip* clip = FindClipByPath(*call.Target, target.AsString(), call.Version);
    return clip != nullptr ? clip->Variables : nullptr;
}

// A selection index: -1 without a focused field that has a selection.
cValue SelectionIndex(const sNativeCall& call, size_t sTextSelection::*member)
{
    cTextField* field = FocusedField(call);
    if (field == nullptr || !field->Selection.Known)
        return cValue::Number(-1);
    return cValue::Number(static_cast<double>(field->Selection.*member));
}

cValue GetFocus(sNativeCall& call)
{
    cKeyboardFocus* focus = FocusOf(call);
    tObjectRef object = focus != nullptr ? focus->Focused() : nullptr;
    if (object == nullptr)
        return cValue::Null();
    return cValue::String(DisplayPath(cValue::Object(object)));
}

cValue SetFocus(sNativeCall& call)
{
    cKeyboardFocus* focus = FocusOf(call);
    cValue target = call.Argument(0);
    if (focus == nullptr || call.Arguments.empty())
        return cValue::Boolean(false);
    bool clearing = target.Is(eValueKind::Undefined) || target.Is(eValueKind::Null);
    tObjectRef next = clearing ? nullptr : FocusTarget(call, target);
    if (!clearing && next == nullptr)
        return cValue::Boolean(false);
    tObjectRef previous = focus->Focused();
    if (focus->MoveTo(next) && call.This.Is(eValueKind::Object)) {
        cValue broadcast = call.This.AsObject()->Get("broadcastMessage", call.Version);
        cValue ignored;
        call.Invoke(broadcast, call.This, {cValue::String("onSetFocus"), FocusValue(previous), FocusValue(next)},
                    ignored);
    }
    return cValue::Boolean(true);
}

cValue SetSelection(sNativeCall& call)
{
    cTextField* field = FocusedField(call);
    if (field == nullptr || call.Arguments.empty())
        return cValue();
    size_t length = field->PlainText().empty() ? 0 : field->Content.Length();
    auto index = [&](const cValue& value) { return ClampToInteger<size_t>(ToNumber(value, call.Version), 0, length); };
    size_t anchor = index(call.Argument(0));
    size_t caret = call.Arguments.size() > 1 ? index(call.Argument(1)) : length;
    field->Selection = {true, std::min(anchor, caret), std::max(anchor, caret), caret};
    return cValue();
}

}  // namespace

// Selection's methods are hidden, permanent and read-only.
void AddSelectionObject(const sBuiltins& builtins)
{
    cObject& selection = builtins.GlobalObject("Selection");
    MakeBroadcaster(builtins, selection);
    builtins.Declare(selection, {
        Member::Method("getBeginIndex", Member::Locked,
                       [](sNativeCall& call) { return SelectionIndex(call, &sTextSelection::Begin); }),
        Member::Method("getEndIndex", Member::Locked,
                       [](sNativeCall& call) { return SelectionIndex(call, &sTextSelection::End); }),
        Member::Method("getCaretIndex", Member::Locked,
                       [](sNativeCall& call) { return SelectionIndex(call, &sTextSelection::Caret); }),
        Member::Method("getFocus", Member::Locked, GetFocus),
        Member::Method("setFocus", Member::Locked, SetFocus),
        Member::Method("setSelection", Member::Locked, SetSelection),
    });
}
