// Button: the prototype of the buttons the timelines place. Scripts make no
// buttons of their own: the constructor only carries the prototype. Its
// members are shown to for-in, as the reference declares them.
#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/standard_parts.h"

void AddButtonObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("Button", [](sNativeCall&) { return cValue(); }, prototype);
    builtins.Declare(*prototype, {
        Member::Value("useHandCursor", 0, cValue::Boolean(true)),
        Member::Value("enabled", 0, cValue::Boolean(true)),
        Member::Method("getDepth", Member::From6, ClipDepth),
    });
}
