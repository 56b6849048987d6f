#pragma once
// Functions of the player itself that scripts call like their own: the
// methods of movie clips, Math, Date, String, Array, the global functions.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "player/actions/converter.h"
#include "player/actions/script_hooks.h"
#include "player/actions/value.h"

struct sNativeCall {
    cValue This;  // the object the function was called on; undefined for plain calls
    std::vector<cValue> Arguments;
    int Version;
    const sScriptHooks& Hooks;
    cMovieClip* Target;  // the clip the calling script acts on; may be null
    // Calls a function (of a script or native) on thisValue, for natives
    // that take functions; false when the call was abandoned.
    tInvoke Invoke;
    // Work the native did beyond its result, in actions, which the run adds
    // to its budget (a tree it walked, nodes it copied).
    size_t Work = 0;
    // Whether the script function the call is made in was called by `new`.
    bool UnderNew = false;
    // Whether this call is the one `new` makes, on the object it made.
    bool Constructing = false;
    // Constructs an object as `new` does, for natives that make objects of
    // classes a script may have replaced; false when that was abandoned.
    std::function<bool(const cValue& constructor, std::vector<cValue> arguments, cValue& result)> Construct =
        nullptr;
    // Reads a member of a text, number or Boolean as a script's expression
    // does, through the class of its kind; empty outside a running script.
    std::function<cValue(const cValue& primitive, const std::string& name)> PrimitiveMember = nullptr;

    // The argument at index, undefined when there are fewer.
    cValue Argument(size_t index) const { return index < Arguments.size() ? Arguments[index] : cValue(); }
    // Conversions that call the valueOf and toString of objects through Invoke.
    cConverter Convert() const { return cConverter(Version, &Invoke); }
    double Number(size_t index) const { return Convert().Number(Argument(index)); }
    std::string Text(size_t index) const { return Convert().Text(Argument(index)); }
};

// A function object that runs native.
inline tObjectRef MakeNativeFunction(tNativeFunction native)
{
    auto function = std::make_shared<cObject>(eObjectKind::Function);
    function->Native = std::move(native);
    return function;
}
