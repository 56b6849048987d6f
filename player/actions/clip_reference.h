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
