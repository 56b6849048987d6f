// Button: the prototype of the buttons the timelines place. Scripts make no
// buttons of their own: the constructor only carries the prototype.
#include "player/actions/builtins/standard_parts.h"

void AddButtonObject(const sBuiltins& builtins)
{
    builtins.Constructor("Button", [](sNativeCall&) { return cValue(); }, builtins.Prototype());
}
