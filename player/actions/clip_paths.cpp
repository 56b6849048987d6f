#include "player/actions/clip_paths.h"

#include "player/timeline/movie_clip.h"

sPathSteps SplitTargetPath(const std::string& path)
{
    sPathSteps steps;
    size_t at = 0;
    bool dotSeparates = true;
    if (!path.empty() && path[0] == '/') {
        steps.FromRoot = true;
        dotSeparates = false;
        at = 1;
    }
    auto next = [&](size_t i) { return i + 1 < path.size() ? path[i + 1] : '\0'; };
    while (at < path.size()) {
        size_t start = at;
        for (; at < path.size() && at - start < MaxPathName; ++at) {
            char c = path[at];
            if (c == '.' && dotSeparates) {
                // ".." is a step up or part of a name; dots no longer separate after it.
                if (next(at) != '.')
                    break;
                dotSeparates = false;
            } else if (c == ':') {
                if (next(at) == '/')
                    continue;  // ":/" keeps the colon in the name
                if (at != start)
                    break;
                ++start;  // colons before a name are left out
            } else if (c == '/') {
                dotSeparates = false;
                break;
            }
        }
        steps.Names.push_back(path.substr(start, at - start));
        if (at - start < MaxPathName)
            ++at;  // past the separator
    }
    return steps;
}

namespace {

// A step of a path: the child clip of that name, or else the clip a
// variable of that name holds.
cMovieClip* ChildOrClipVariable(cMovieClip& clip, const std::string& name, int version)
{
    if (cMovieClip* child = ScriptChild(clip, name, version))
        return child;
    const cValue* held = clip.Variables->Find(name, version);
    return held != nullptr && held->Is(eValueKind::Object) ? held->AsObject()->Clip : nullptr;
}

}  // namespace

cMovieClip* FindClipByPath(cMovieClip& clip, const std::string& path, int version)
{
    sPathSteps steps = SplitTargetPath(path);
    cMovieClip* current = steps.FromRoot ? &RootOf(clip) : &clip;
    for (const std::string& name : steps.Names) {
        if (name == ParentStep || SameName(name, "_parent", version))
            current = ScriptParent(*current, version);
        else if (SameName(name, "_root", version) || SameName(name, "_level0", version))
            current = &RootOf(*current);
        else if (!SameName(name, "this", version))
            current = ChildOrClipVariable(*current, name, version);
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

cMovieClip* ScriptChild(cMovieClip& clip, const std::string& name, int version)
{
    cMovieClip* child = clip.ChildNamed(name);
    return child != nullptr && child->Button != nullptr && version < 6 ? &clip : child;
}

cMovieClip* ScriptParent(const cMovieClip& clip, int version)
{
    cMovieClip* parent = clip.Parent;
    return parent != nullptr && parent->Button != nullptr && version < 6 ? parent->Parent : parent;
}

std::string TargetPath(const cMovieClip& clip)
{
    if (clip.Parent == nullptr)
        return "/";
    std::string parent = TargetPath(*clip.Parent);
    // The root's "/" is dropped before joining, so its child reads "/stars" and not "//stars".
    return (parent == "/" ? "" : parent) + "/" + clip.Name;
}

cMovieClip& MainTimelineOf(cMovieClip& clip)
{
    // Unlike RootOf, this climbs on through clips that are off the stage.
    cMovieClip* root = &clip;
    while (root->Parent != nullptr)
        root = root->Parent;
    return *root;
}

std::string DotPath(const cMovieClip& clip)
{
    if (clip.Parent == nullptr)
        return "_level0";
    return DotPath(*clip.Parent) + "." + clip.Name;
}

cValue ClipValue(const cMovieClip* clip)
{
    return clip != nullptr ? cValue::Object(clip->Variables) : cValue();
}

cMovieClip& RootOf(cMovieClip& clip)
{
    cMovieClip* root = &clip;
    while (root->Parent != nullptr && root->OnStage())
        root = root->Parent;
    return *root;
}

bool SameName(const std::string& name, const char* text, int version)
{
    // A letter at a time, so that names which differ early (most of those
    // compared) cost a letter or two; the text ends where it is shorter.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (char letter : name) {
        char other = *text++;
        if (other == '\0' || (version >= 7 ? letter != other : lower(letter) != lower(other)))
            return false;
    }
    return *text == '\0';
}
