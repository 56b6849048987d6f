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

bool IsGoneClip(const cObject& object)
{
    return object.FormerPlace != nullptr && (object.Clip == nullptr || !object.Clip->OnStage());
}

cMovieClip* ClipAtFormerPlace(const cObject& object)
{
    if (object.FormerPlace == nullptr)
        return nullptr;
    tObjectRef root = object.FormerPlace->Root.lock();
    cMovieClip* clip = root != nullptr ? root->Clip : nullptr;
    for (size_t step = 0; clip != nullptr && step < object.FormerPlace->Names.size(); ++step)
        clip = clip->ChildNamed(object.FormerPlace->Names[step]);
    return clip;
}

tObjectRef ReachedObject(const tObjectRef& object)
{
    if (object == nullptr || !IsGoneClip(*object))
        return object;
    cMovieClip* clip = ClipAtFormerPlace(*object);
    return clip != nullptr ? clip->Variables : nullptr;
}
