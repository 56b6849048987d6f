#pragma once
// Runs movie scripts in the first action format: a stack machine over
// cValue, with the movie clip that owns the script as the first target.
// Hostile scripts are bounded: a stack limit, an action budget per run and
// branch targets checked inside their block.
#include <cstdint>
#include <string>
#include <vector>

#include "player/actions/script_hooks.h"
#include "player/actions/value.h"

class cMovieClip;

constexpr size_t MaxStackDepth = 4096;
constexpr int MaxCallDepth = 256;
constexpr size_t ActionBudget = 1000000;

class cInterpreter {
public:
    cInterpreter(int version, sScriptHooks hooks);

    // Runs one action block; false when it was abandoned.
    bool Run(cMovieClip& clip, const uint8_t* actions, size_t length);

    // The clip a target path names from clip ("/", "_root", "_parent",
    // child names, separated by "/" or "."), or null.
    static cMovieClip* ResolveTarget(cMovieClip& clip, const std::string& path);

    // A variable by name, which may hold a target path ("path:name").
    cValue GetVariable(cMovieClip& clip, const std::string& name) const;
    void SetVariable(cMovieClip& clip, const std::string& name, const cValue& value) const;

    const int Version;
    // What scripts name without a path when no clip variable has the name.
    const tObjectRef Globals;

private:
    sScriptHooks Hooks;
};
