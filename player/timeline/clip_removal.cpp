// Taking objects out of a display list. A clip that hears its unload, or
// holds one that does, stays on the stage below every depth until the
// frame's scripts have run, so that its handlers still find it, its
// parent and its children where they were; the others leave at once.
#include <utility>

#include "player/timeline/movie_clip.h"

namespace {

// Where a clip waits for its unload events: depth d of the scripts' depth
// numbers moves to -32769 - d, which is -depth - 1 in display list depths.
int UnloadingDepth(int depth)
{
    return -depth - 1;
}

}  // namespace

bool cMovieClip::HearsUnload(const sDisplayObject& object) const
{
    if (!object.Clip)
        return false;
    for (const sClipAction& action : object.ClipActions)
        if (action.Events & ClipEvent::Unload)
            return true;
    const cMovieClip& clip = *object.Clip;
    if (clip.Variables->Lookup("onUnload", Context.Movie->File.Version) != nullptr)
        return true;
    for (const auto& [depth, child] : clip.DisplayList)
        if (clip.HearsUnload(child))
            return true;
    return false;
}

void cMovieClip::QueueUnloads(sDisplayObject& object)
{
    cMovieClip& clip = *object.Clip;
    clip.Unloading = true;
    // What was queued for it while on the stage no longer runs.
    clip.Stage = std::make_shared<const bool>(true);
    for (auto& [depth, child] : clip.DisplayList)
        if (child.Clip && !child.Clip->Unloading)
            clip.QueueUnloads(child);
    clip.QueueEvent(&object, ClipEvent::Unload, clip.Exists);
}

std::map<int, sDisplayObject>::iterator cMovieClip::Remove(std::map<int, sDisplayObject>::iterator object,
                                                           bool unload)
{
    if (object->second.Clip && object->second.Clip->Unloading)
        return std::next(object);  // it goes once its unload events have run
    int waiting = UnloadingDepth(object->first);
    ++ListRemovals;
    if (unload && HearsUnload(object->second) && DisplayList.count(waiting) == 0) {
        auto next = std::next(object);
        auto node = DisplayList.extract(object);
        node.key() = waiting;
        sDisplayObject& moved = DisplayList.insert(std::move(node)).position->second;
        moved.Clip->DisplayDepth = waiting;
        QueueUnloads(moved);
        Context.Unloading.push_back({this, waiting, moved.Clip.get(), moved.Clip->Exists});
        return next;
    }
    Discard(object->second, unload);
    return DisplayList.erase(object);
}

void cMovieClip::SweepUnloaded(sPlayerContext& context)
{
    for (const sUnloadingClip& waiting : std::exchange(context.Unloading, {})) {
        if (waiting.Alive.expired())
            continue;
        auto found = waiting.Parent->DisplayList.find(waiting.Depth);
        if (found == waiting.Parent->DisplayList.end() || found->second.Clip.get() != waiting.Clip)
            continue;
        waiting.Parent->Discard(found->second, false);
        ++waiting.Parent->ListRemovals;
        waiting.Parent->DisplayList.erase(found);
    }
}
