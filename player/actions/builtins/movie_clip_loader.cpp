// MovieClipLoader: loads movies into clips and tells its listeners how the
// loads go. Each loader is its own first listener. The player opens no
// addresses: a load into a clip starts and never brings anything, so no
// listener hears of it. The prototype is a broadcaster whose members,
// like the loading methods, its constructor and __proto__, are names of
// version 7 on.
#include <cctype>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/name_case.h"
#include "player/timeline/movie_clip.h"

namespace {

cMovieClip* ClipArgument(const sNativeCall& call)
{
    cValue target = call.Argument(0);
    return target.Is(eValueKind::Object) ? target.AsObject()->Clip : nullptr;
}

// Whether a load may go to target: a clip, or a level by its number or
// its name ("_level1"), which the load makes when it is not there. A load
// into anything else does not start.
bool IsLoadTarget(sNativeCall& call, const cValue& target)
{
    if (target.Is(eValueKind::Object))
        return target.AsObject()->Clip != nullptr;
    if (target.Is(eValueKind::Number))
        return true;
    if (!target.Is(eValueKind::String))
        return false;
    std::string name = call.Convert().Text(target);
    const std::string prefix = "_level";
    bool level = name.size() > prefix.size() && SameLettersIgnoringCase(name.substr(0, prefix.size()), prefix);
    for (size_t i = prefix.size(); level && i < name.size(); ++i)
        level = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    return level;
}

// What getProgress answers for a clip: its movie, all of it in memory.
cValue Progress(sNativeCall& call, const tObjectRef& objectPrototype)
{
    cMovieClip* clip = ClipArgument(call);
    if (clip == nullptr)
        return cValue();
    auto progress = std::make_shared<cObject>(eObjectKind::Object, objectPrototype);
    cValue size = cValue::Number(static_cast<double>(clip->MovieSize()));
    progress->Set("bytesLoaded", size, call.Version);
    progress->Set("bytesTotal", size, call.Version);
    return cValue::Object(progress);
}

}  // namespace

void AddMovieClipLoader(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    cArrayMaker arrays(builtins.ArrayPrototype);
    builtins.Constructor("MovieClipLoader", [arrays](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object))
            call.This.AsObject()->Define("_listeners", cValue::Object(arrays.Make({call.This})), Member::Hidden,
                                         call.Version);
        return cValue();
    }, prototype);
    constexpr uint16_t Flags = Member::HiddenPermanent | Member::From7;
    std::weak_ptr<cObject> objectPrototype = builtins.ObjectPrototype;
    builtins.Declare(*prototype, {
        Member::Method("loadClip", Flags, [](sNativeCall& call) {
            return cValue::Boolean(IsLoadTarget(call, call.Argument(1)));
        }).Numbered(112, 100),
        Member::Method("getProgress", Flags, [objectPrototype](sNativeCall& call) {
            return Progress(call, objectPrototype.lock());
        }).Numbered(112, 101),
        Member::Method("unloadClip", Flags, [](sNativeCall& call) {
            return cValue::Boolean(ClipArgument(call) != nullptr);
        }).Numbered(112, 102),
    });
    MakeBroadcaster(builtins, *prototype, Flags);
    builtins.Restrict(*prototype, Flags);
}
