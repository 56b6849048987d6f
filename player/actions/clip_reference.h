#pragma once
// A clip that an object of the player (a Sound, a Color) was made for,
// named by a path and found again from the calling script's clip at every
// call. An object made for a clip keeps the clip's path as it was then:
// once the clip is renamed or gone, it names nothing.
#include <optional>
#include <string>

#include "player/actions/native.h"
#include "player/actions/value.h"

class cClipReference {
public:
    // A clip's object or a path text; anything else names no clip.
    explicit cClipReference(const cValue& target);

    bool NamesClip() const { return Path.has_value(); }
    // The clip now; null when there is none by the path.
    cMovieClip* Find(const sNativeCall& call) const;

private:
    std::optional<std::string> Path;
};

// A value that holds a clip reaches the clip through where it stands: once
// the clip is gone, the value reaches the clip that now stands at its place
// (the same names from the main timeline down), or nothing.
// Whether object is the object of a clip that is gone: one that left the
// stage, waiting to be freed or freed already.
bool IsGoneClip(const cObject& object);
// The clip that stands where the gone clip of object stood; null for none.
cMovieClip* ClipAtFormerPlace(const cObject& object);
// The object a value holding object reaches now: object itself, except for
// a gone clip, for which it is the object of the clip at its place, or
// null when there is none.
tObjectRef ReachedObject(const tObjectRef& object);
