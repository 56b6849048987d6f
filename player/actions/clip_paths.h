#pragma once
// Target paths: how scripts name movie clips ("/", "/stars/spark",
// "_root.stars", "../spark", "_parent") and a clip's own path.
#include <string>
#include <vector>

#include "player/actions/value.h"

class cMovieClip;

// The steps of a target path as the player reads them: a leading "/"
// starts at the root; names are separated by "/", ":" and "." ("a/b",
// "a:b", "a.b"), except that dots separate nothing after a "/" or a "..";
// colons before a name are left out, and ":/" keeps its colon in the
// name; a step that is exactly ".." is the parent (ParentStep). Empty
// names (".a", "a//b") are kept: they find nothing.
constexpr size_t MaxPathName = 127;  // a longer name is read as several
constexpr const char* ParentStep = "..";
struct sPathSteps {
    bool FromRoot = false;
    std::vector<std::string> Names;
};
sPathSteps SplitTargetPath(const std::string& path);

// The clip a path names from clip: "_root" and "_level0" step to the root,
// "_parent" and ".." to the parent, "this" stays, other names are child
// clips by instance name or, failing that, clips that variables of the
// name hold. Null when a step leads nowhere.
cMovieClip* FindClipByPath(cMovieClip& clip, const std::string& path, int version);

// Buttons are objects to scripts from version 6 on. Before, a button's name
// finds the clip the button is in, and the clips inside a button have the
// button's parent for theirs.
// The child clip named name as scripts of version see it, or null.
cMovieClip* ScriptChild(cMovieClip& clip, const std::string& name, int version);
// The clip's parent as scripts of version see it, or null.
cMovieClip* ScriptParent(const cMovieClip& clip, int version);

// The clip's path from the root in slash form ("/", "/stars/spark").
std::string TargetPath(const cMovieClip& clip);

// The clip's path from the root in dot form ("_level0", "_level0.stars.spark").
std::string DotPath(const cMovieClip& clip);

// What scripts see of a clip: its variables object; undefined for none.
cValue ClipValue(const cMovieClip* clip);

// The root of the clip's tree as scripts see it: a clip taken off the stage
// is no longer connected, and is its own root.
cMovieClip& RootOf(cMovieClip& clip);
// The main timeline the clip belongs or belonged to.
cMovieClip& MainTimelineOf(cMovieClip& clip);

// Whether name is text, compared without regard to ASCII case before
// version 7 and exactly from version 7 on.
bool SameName(const std::string& name, const char* text, int version);
