#pragma once
// Runs movie scripts in the first action format: a stack machine over
// cValue, with the movie clip that owns the script as the first target.
// Hostile scripts are bounded: a stack limit, an action budget per run and
// branch targets checked inside their block.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/actions/value.h"

class cMovieClip;

struct sScriptHooks {
    // A "FSCommand:" address: the rest of the address and the target.
    std::function<void(const std::string& command, const std::string& arguments)> FSCommand;
    // Trace output and the player's own notes (other addresses, abandoned scripts).
    std::function<void(const std::string& line)> Trace;
    // Milliseconds since the movie started.
    std::function<double()> Time;
    // A number from 0 to limit - 1.
    std::function<uint32_t(uint32_t limit)> Random;
};

constexpr size_t MaxStackDepth = 4096;
constexpr int MaxCallDepth = 256;
constexpr size_t ActionBudget = 1000000;

class cInterpreter {
public:
    cInterpreter(int version, sScriptHooks hooks) : Version(version), Hooks(std::move(hooks)) {}

    // Runs one action block; false when it was abandoned.
    bool Run(cMovieClip& clip, const uint8_t* actions, size_t length);

    // The clip a target path names from clip ("/", "_root", "_parent",
    // child names, separated by "/" or "."), or null.
    static cMovieClip* ResolveTarget(cMovieClip& clip, const std::string& path);

    // A variable by name, which may hold a target path ("path:name").
    cValue GetVariable(cMovieClip& clip, const std::string& name) const;
    void SetVariable(cMovieClip& clip, const std::string& name, const cValue& value) const;

    const int Version;

private:
    sScriptHooks Hooks;
};
