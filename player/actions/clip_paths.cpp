/*
 * Resolves target paths to clips and builds paths from clips. FindClipByPath splits the text into
 * steps and follows them one by one from the given clip or its root, while TargetPath and DotPath
 * climb through Parent and join the names on the way back. The reserved step names are matched by
 * SameName, whose case rule depends on the movie's version.
 */
#include "player/actions/clip_paths.h"

#include <cctype>
#include <cstring>

#include "player/timeline/movie_clip.h"

sPathSteps SplitTargetPath(const std::string& path)
{
    sPathSteps steps;
    size_t start = 0;
    if (!path.empty() && path[0] == '/') {
        steps.FromRoot = true;
        start = 1;
    }
    // Once a slash has been passed, dots belong to the names.
    while (start < path.size()) {
        // Looks back from start for a slash already passed. "a.b/c.d" thus gives the names a, b
        // and c.d.
        bool afterSlash = path.rfind('/', start) != std::string::npos && start > 0;
        size_t end = path.find_first_of(afterSlash ? "/:" : "/.:", start);
        // While dots still separate, ".." would be cut into empty names and lost, so it is taken
        // whole when a separator or the end follows.
        if (end == start && path.compare(start, 2, "..") == 0 &&
            (start + 2 == path.size() || strchr("/.:", path[start + 2]) != nullptr))
            end = start + 2;
        else if (end == std::string::npos)
            end = path.size();
        if (end > start)
            steps.Names.push_back(path.substr(start, end - start));
        start = end + 1;  // past the separator
    }
    return steps;
}

namespace {

// A step of a path: the child clip of that name, or else the clip a
// variable of that name holds.
cMovieClip* ChildOrClipVariable(cMovieClip& clip, const std::string& name, int version)
{
    if (cMovieClip* child = clip.ChildNamed(name))
        return child;
    // A variable counts only when it holds an object that belongs to a clip; a text holding a path
    // is not followed.
    const cValue* held = clip.Variables->Find(name, version);
    return held != nullptr && held->Is(eValueKind::Object) ? held->AsObject()->Clip : nullptr;
}

}  // namespace

cMovieClip* FindClipByPath(cMovieClip& clip, const std::string& path, int version)
{
    sPathSteps steps = SplitTargetPath(path);
    cMovieClip* current = steps.FromRoot ? &RootOf(clip) : &clip;
    for (const std::string& name : steps.Names) {
        if (name == ".." || SameName(name, "_parent", version))
            current = current->Parent;
        else if (SameName(name, "_root", version) || SameName(name, "_level0", version))
            current = &RootOf(*current);
        else if (!SameName(name, "this", version))
            current = ChildOrClipVariable(*current, name, version);
        // Checked after every step, since the next one dereferences current; ".." from a root ends
        // here.
        if (current == nullptr)
            return nullptr;
    }
    return current;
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
    size_t length = strlen(text);
    if (name.size() != length)
        return false;
    if (version >= 7)
        return name == text;
    for (size_t i = 0; i < length; ++i) {
        // The casts are needed because tolower is undefined for negative values, which a plain
        // char above 127 can be.
        if (tolower(static_cast<unsigned char>(name[i])) != tolower(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}
