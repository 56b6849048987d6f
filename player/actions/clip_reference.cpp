/*
 * Keeps a clip as path text and resolves it again at each call, starting from the calling clip, so
 * no pointer to the clip is held in between.
 */
#include "player/actions/clip_reference.h"

#include "player/actions/clip_paths.h"
#include "player/timeline/movie_clip.h"

cClipReference::cClipReference(const cValue& target)
{
    const cMovieClip* clip = target.Is(eValueKind::Object) ? target.AsObject()->Clip : nullptr;
    if (clip != nullptr)
        Path = DotPath(*clip);
    else if (target.Is(eValueKind::String))
        Path = target.AsString();
}

cMovieClip* cClipReference::Find(const sNativeCall& call) const
{
    if (!Path.has_value() || call.Target == nullptr)
        return nullptr;
    return FindClipByPath(*call.Target, *Path, call.Version);
}
