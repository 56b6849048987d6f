#pragma once
// What XML documents and LoadVars objects share for loading, as a player
// without a network has it: sending fails at once, a load starts and never
// brings anything; the headers a script adds are kept in its hidden
// _customHeaders array.
#include "player/actions/builtins/standard_parts.h"

// load, sendAndLoad, send, addRequestHeader, getBytesLoaded,
// getBytesTotal and onLoad, hidden and permanent. A load sets "loaded" to
// false as an assignment does.
tMembers LoadingMembers(const sBuiltins& builtins);
