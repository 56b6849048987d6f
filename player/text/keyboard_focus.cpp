#include "player/text/keyboard_focus.h"

#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

tObjectRef cKeyboardFocus::Focused() const
{
    tObjectRef object = Object.lock();
    if (object == nullptr)
        return nullptr;
    cTextField* field = TextFieldOf(cValue::Object(object));
    bool onStage = field != nullptr ? field->OnStage() : object->Clip != nullptr && object->Clip->OnStage();
    return onStage ? object : nullptr;
}

cTextField* cKeyboardFocus::FocusedField() const
{
    tObjectRef object = Focused();
    return object != nullptr ? TextFieldOf(cValue::Object(object)) : nullptr;
}

bool cKeyboardFocus::MoveTo(const tObjectRef& next)
{
    if (next == Focused())
        return false;
    tObjectRef previous = Object.lock();
    Object = next;
    if (cTextField* field = previous != nullptr ? TextFieldOf(cValue::Object(previous)) : nullptr)
        field->HasFocus = false;
    if (cTextField* field = next != nullptr ? TextFieldOf(cValue::Object(next)) : nullptr) {
        field->HasFocus = true;
        field->SelectAll();
    }
    return true;
}

void ChangeFocus(cKeyboardFocus& focus, const tObjectRef& next, const tObjectRef& listeners, const tFocusCall& call)
{
    tObjectRef previous = focus.Focused();
    if (next == previous)
        return;
    auto value = [](const tObjectRef& object) { return object != nullptr ? cValue::Object(object) : cValue::Null(); };
    if (previous != nullptr)
        call(previous, "onKillFocus", {value(next)});
    focus.MoveTo(next);
    if (next != nullptr)
        call(next, "onSetFocus", {value(previous)});
    if (listeners != nullptr)
        call(listeners, "broadcastMessage", {cValue::String("onSetFocus"), value(previous), value(next)});
}
