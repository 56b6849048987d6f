#pragma once
// The global functions that copy and remove movie clips by target:
// duplicateMovieClip(target, name, depth) and removeMovieClip(target). The
// methods of clips themselves come with MakeMovieClipPrototype (globals.h).
#include "player/actions/builtins/standard_parts.h"

void AddMovieClipFunctions(const sBuiltins& builtins);
