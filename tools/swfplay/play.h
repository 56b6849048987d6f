#pragma once
// Plays a movie in a window of its own until it ends; returns the exit code.
#include "tools/swfplay/options.h"

int PlayMovie(const sPlayOptions& options);
