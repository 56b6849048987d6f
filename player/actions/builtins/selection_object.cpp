// Selection: which text field or clip has the keyboard focus, and the
// selected characters of a focused text field. Scripts move the focus with
// setFocus; listeners added through the broadcaster methods hear
// onSetFocus(oldFocus, newFocus).
#include "player/actions/builtins/selection_object.h"

#include <algorithm>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

namespace {

// The focus, kept by the Selection object. It holds the focused object
// weakly: a field or clip that goes away takes the focus with it.
class cFocus : public cHostObject {
public:
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    // The focused object while it is on the stage, or null.
    tObjectRef Focused() const
    {
        tObjectRef object = Object.lock();
        if (object == nullptr)
            return nullptr;
        cTextField* field = TextFieldOf(cValue::Object(object));
        bool onStage = field != nullptr ? field->OnStage() : object->Clip != nullptr && object->Clip->OnStage();
        return onStage ? object : nullptr;
    }

    std::weak_ptr<cObject> Object;
};

cFocus* FocusOf(const sNativeCall& call)
{
    return HostOf<cFocus>(call.This);
}

cValue FocusValue(const tObjectRef& object)
{
    return object != nullptr ? cValue::Object(object) : cValue::Null();
}

// The focused text field, or null.
cTextField* FocusedField(const sNativeCall& call)
{
    cFocus* focus = FocusOf(call);
    tObjectRef object = focus != nullptr ? focus->Focused() : nullptr;
    return object != nullptr ? TextFieldOf(cValue::Object(object)) : nullptr;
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

void AddFocusMethods(const sBuiltins& builtins, cObject& selection)
{
    builtins.Method(selection, "getFocus", [](sNativeCall& call) {
        cFocus* focus = FocusOf(call);
        tObjectRef object = focus != nullptr ? focus->Focused() : nullptr;
        if (object == nullptr)
            return cValue::Null();
        return cValue::String(DisplayPath(cValue::Object(object)));
    });
    builtins.Method(selection, "setFocus", [](sNativeCall& call) {
        cFocus* focus = FocusOf(call);
        cValue target = call.Argument(0);
        if (focus == nullptr || call.Arguments.empty())
            return cValue::Boolean(false);
        bool clearing = target.Is(eValueKind::Undefined) || target.Is(eValueKind::Null);
        tObjectRef next = clearing ? nullptr : FocusTarget(call, target);
        if (!clearing && next == nullptr)
            return cValue::Boolean(false);
        tObjectRef previous = focus->Focused();
        if (next != previous) {
            focus->Object = next;
            if (cTextField* field = TextFieldOf(FocusValue(previous)))
                field->HasFocus = false;
            if (cTextField* field = TextFieldOf(FocusValue(next))) {
                field->HasFocus = true;
                field->SelectAll();
            }
            cValue broadcast = call.This.AsObject()->Get("broadcastMessage", call.Version);
            cValue ignored;
            call.Invoke(broadcast, call.This,
                        {cValue::String("onSetFocus"), FocusValue(previous), FocusValue(next)}, ignored);
        }
        return cValue::Boolean(true);
    });
}

void AddIndexMethods(const sBuiltins& builtins, cObject& selection)
{
    builtins.Method(selection, "getBeginIndex",
                    [](sNativeCall& call) { return SelectionIndex(call, &sTextSelection::Begin); });
    builtins.Method(selection, "getEndIndex",
                    [](sNativeCall& call) { return SelectionIndex(call, &sTextSelection::End); });
    builtins.Method(selection, "getCaretIndex",
                    [](sNativeCall& call) { return SelectionIndex(call, &sTextSelection::Caret); });
    builtins.Method(selection, "setSelection", [](sNativeCall& call) {
        cTextField* field = FocusedField(call);
        if (field == nullptr || call.Arguments.empty())
            return cValue();
        size_t length = field->PlainText().empty() ? 0 : field->Content.Length();
        auto index = [&](const cValue& value) {
            return ClampToInteger<size_t>(ToNumber(value, call.Version), 0, length);
        };
        size_t anchor = index(call.Argument(0));
        size_t caret = call.Arguments.size() > 1 ? index(call.Argument(1)) : length;
        field->Selection = {true, std::min(anchor, caret), std::max(anchor, caret), caret};
        return cValue();
    });
}

}  // namespace

tObjectRef FocusedObject(const cValue& selection)
{
    cFocus* focus = HostOf<cFocus>(selection);
    return focus != nullptr ? focus->Focused() : nullptr;
}

void AddSelectionObject(const sBuiltins& builtins)
{
    cObject& selection = builtins.GlobalObject("Selection");
    selection.Host = std::make_shared<cFocus>();
    MakeBroadcaster(builtins, selection);
    AddFocusMethods(builtins, selection);
    AddIndexMethods(builtins, selection);
}
