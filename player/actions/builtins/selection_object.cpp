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

// A property of object as scripts read it: through its getter, if it has one.
cValue ReadProperty(sNativeCall& call, const tObjectRef& object, const char* name)
{
    const cObject::sProperty* accessors = nullptr;
    const cObject* holder = nullptr;
    if (const cValue* value = object->Resolve(name, call.Version, false, accessors, holder))
        return *value;
    cValue read;
    if (accessors != nullptr && accessors->Accessors != nullptr)
        call.Invoke(accessors->Accessors->Getter, cValue::Object(object), {}, read);
    return read;
}

// Whether setFocus gives object the focus: a text field, a button, or a
// clip other than a level whose focusEnabled is true.
bool Focusable(sNativeCall& call, const tObjectRef& object)
{
    if (TextFieldOf(cValue::Object(object)) != nullptr)
        return true;
    cMovieClip* clip = object->Clip;
    if (clip == nullptr || clip->Parent == nullptr)
        return false;
    return clip->Button != nullptr || ToBoolean(ReadProperty(call, object, "focusEnabled"), call.Version);
}

// setFocus: true when it takes the focus away (undefined or null), gives
// it to a text field or button (to a clip too from version 9 on), or is
// given an object that is not on the stage at all; false for clips before
// version 9, whether the focus moved or not, and for what cannot take the
// focus.
cValue SetFocus(sNativeCall& call)
{
    cKeyboardFocus* focus = FocusOf(call);
    cValue target = call.Argument(0);
    if (focus == nullptr || call.Arguments.empty())
        return cValue::Boolean(false);
    bool clearing = target.Is(eValueKind::Undefined) || target.Is(eValueKind::Null);
    tObjectRef next = clearing ? nullptr : FocusTarget(call, target);
    bool placeable = next != nullptr && (next->Clip != nullptr || TextFieldOf(cValue::Object(next)) != nullptr);
    if (!clearing && !placeable)
        return cValue::Boolean(next != nullptr);
    if (!clearing && !Focusable(call, next))
        return cValue::Boolean(false);
    // A field given the focus it has selects all its text again, and nobody hears of it.
    cTextField* field = next != nullptr ? TextFieldOf(cValue::Object(next)) : nullptr;
    if (field != nullptr && next == focus->Focused())
        field->SelectAll();
    tObjectRef listeners = call.This.Is(eValueKind::Object) ? call.This.AsObject() : nullptr;
    ChangeFocus(*focus, next, listeners, [&call](const tObjectRef& object, const char* name, const std::vector<cValue>& arguments) {
        cValue method = object->Get(name, call.Version);
        cValue ignored;
        if (method.Is(eValueKind::Object))
            call.Invoke(method, cValue::Object(object), arguments, ignored);
    });
    return cValue::Boolean(clearing || call.Version >= 9 || next->Clip == nullptr || next->Clip->Button != nullptr);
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

// Selection's members, those of a broadcaster and its __proto__ too, are
// hidden, permanent and read-only.
void AddSelectionObject(const sBuiltins& builtins)
{
    cObject& selection = builtins.GlobalObject("Selection");
    selection.SetPrototypeFlags(Member::Locked);
    MakeBroadcaster(builtins, selection);
    for (const char* name : {"_listeners", "addListener", "removeListener", "broadcastMessage"}) {
        if (cObject::sProperty* property = selection.FindProperty(name, builtins.Version))
            property->Flags |= Member::Locked;
    }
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
