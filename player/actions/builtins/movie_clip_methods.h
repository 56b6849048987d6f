#pragma once
// The global functions that copy and remove movie clips by target:
// duplicateMovieClip(target, name, depth) and removeMovieClip(target). The
// methods of clips themselves come with MakeMovieClipPrototype (globals.h).
#include "player/actions/value.h"

void AddMovieClipFunctions(cObject& globals, int version);
