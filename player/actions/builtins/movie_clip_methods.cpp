#include "player/actions/builtins/globals.h"
#include "player/actions/native.h"
#include "player/timeline/movie_clip.h"

namespace {

// The clip a method was called on: its variables object is "this".
cMovieClip* ThisClip(const sNativeCall& call)
{
    return call.This.Is(eValueKind::Object) ? call.This.AsObject()->Clip : nullptr;
}

}  // namespace

tObjectRef MakeMovieClipPrototype(int version)
{
    auto prototype = std::make_shared<cObject>();
    SetNativeMethod(*prototype, "play", [](sNativeCall& call) {
        if (cMovieClip* clip = ThisClip(call))
            clip->Playing = true;
        return cValue();
    }, version);
    SetNativeMethod(*prototype, "stop", [](sNativeCall& call) {
        if (cMovieClip* clip = ThisClip(call))
            clip->Playing = false;
        return cValue();
    }, version);
    return prototype;
}
