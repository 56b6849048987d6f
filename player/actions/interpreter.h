#pragma once
// Runs movie scripts in the first action format: a stack machine over
// cValue, with the movie clip that owns the script as "this" and as the
// first target. Hostile scripts are bounded: a stack limit, an action budget
// per run that the calls, frame calls and blocks it makes share, one limit
// for calls, with blocks and try blocks nested inside one another (calls of
// player functions have a limit of their own), a scope
// chain (with objects and the variables of enclosing functions) of at most
// MaxScopeDepth objects, register files of at most 255 registers, and
// branch targets checked inside their block.
#include <cstdint>
#include <string>
#include <vector>

#include "player/actions/reached_objects.h"
#include "player/actions/script_hooks.h"
#include "player/actions/value.h"

class cMovieClip;
class cRun;
struct sRunLimits;
enum class eFlow;

constexpr size_t MaxStackDepth = 65536;
constexpr int MaxCallDepth = 256;
constexpr size_t MaxScopeDepth = 16;
constexpr size_t ActionBudget = 1000000;

class cInterpreter {
public:
    cInterpreter(int version, sScriptHooks hooks);
    // Empties every object its scripts reached, so that objects in cycles go too.
    ~cInterpreter();
    cInterpreter(const cInterpreter&) = delete;
    cInterpreter& operator=(const cInterpreter&) = delete;

    // Runs one action block for clip; false when it was abandoned: it ran
    // too long or too deep, its actions are damaged, or it threw a value
    // nothing caught (a trace line says what).
    bool Run(cMovieClip& clip, const uint8_t* actions, size_t length);
    // The blocks Run runs share one stack until the frame ends: what one
    // block leaves there, the next one finds.
    void EndFrame() { FrameStack.clear(); }

    // Calls function on thisValue, or the method name of object, as a
    // script of clip would; false when the call was abandoned (a note says
    // why). Calling what is no function does nothing and gives undefined.
    bool CallFunction(cMovieClip& clip, const cValue& function, const cValue& thisValue,
                      std::vector<cValue> arguments, cValue& result);
    bool CallMethod(cMovieClip& clip, const cValue& object, const std::string& name, std::vector<cValue> arguments,
                    cValue& result);
    // Runs constructor on object, made already (a clip made as the class
    // its symbol is registered with), as "new" would run it.
    bool ConstructOn(cMovieClip& clip, const cValue& constructor, const cValue& object);
    // The "prototype" of a class, made for a script function that has none yet.
    tObjectRef ClassPrototype(cMovieClip& clip, const cValue& constructor);

    // A variable as the scripts of clip name it, also by path: "path:name"
    // ("/", "_root", "_parent", "_level0", "this", "_global", child names,
    // separated by "/" or ".") or "a.b.name".
    cValue GetVariable(cMovieClip& clip, const std::string& name);
    void SetVariable(cMovieClip& clip, const std::string& name, const cValue& value);

    // Whether a call past the nesting limit has stopped the movie's
    // scripts: from then on no call is made and no script runs.
    bool Halted() const { return CallsRefused; }
    void Halt() { CallsRefused = true; }

    // Notes an object a script reached.
    void Reach(const tObjectRef& object) { Reached.Add(object); }

    // The actions all runs have run so far, for limits across runs.
    size_t ActionsRun() const { return TotalActions; }

    const int Version;
    // What scripts name without a path when no clip variable has the name.
    const tObjectRef Globals;
    // The player's own Array constructor and the prototype of the arrays it
    // makes, as the globals held them before any script ran.
    const std::weak_ptr<cObject> BuiltinArray;
    const std::weak_ptr<cObject> BuiltinArrayPrototype;

private:
    // Counts a run's actions and notes a value it threw; whether it ended well.
    bool Finish(const cRun& run, const sRunLimits& limits, eFlow flow);

    sScriptHooks Hooks;
    size_t TotalActions = 0;
    bool CallsRefused = false;
    std::vector<cValue> FrameStack;
    cReachedObjects Reached;
};
