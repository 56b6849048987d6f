// Video: the object of a video placed on a timeline. The player plays no
// streams and no camera, so there is nothing to attach or clear. Its
// methods are names of version 6 on.
#include "player/actions/builtins/standard_parts.h"

void AddVideoObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Constructor("Video", nothing, prototype);
    constexpr uint16_t Flags = Member::HiddenPermanent | Member::From6;
    builtins.Declare(*prototype, {
        Member::Method("attachVideo", Flags, nothing).Numbered(667, 1),
        Member::Method("clear", Flags, nothing).Numbered(667, 2),
    });
}
