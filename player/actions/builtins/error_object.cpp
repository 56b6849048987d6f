// Error: objects that carry a message for throw. The prototype's name and
// message are both "Error"; an error reads as its message. The reference
// writes Error as a script, so its members are plain ones that for-in lists
// and toString has a prototype of its own.
#include "player/actions/builtins/standard_parts.h"

void AddErrorObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Declare(*prototype, {
        Member::Value("message", 0, cValue::String("Error")),
        Member::Value("name", 0, cValue::String("Error")),
        Member::ScriptMethod("toString", 0, [](sNativeCall& call) {
            if (!call.This.Is(eValueKind::Object))
                return cValue::String("Error");
            return cValue::String(call.Convert().Text(call.This.AsObject()->Get("message", call.Version)));
        }),
    });
    std::weak_ptr<cObject> errors = prototype;
    builtins.Constructor("Error", [errors](sNativeCall& call) {
        // Under `new`, "this" is the new error; called plainly, Error makes one.
        tObjectRef self = call.This.Is(eValueKind::Object) && call.This.AsObject()->Prototype() == errors.lock()
                              ? call.This.AsObject()
                              : std::make_shared<cObject>(eObjectKind::Object, errors.lock());
        if (!call.Argument(0).Is(eValueKind::Undefined))
            self->Set("message", call.Argument(0), call.Version);
        return cValue::Object(self);
    }, prototype);
}
