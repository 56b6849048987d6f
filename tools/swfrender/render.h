#pragma once
// Plays a movie up to the frame asked for and writes its picture; returns
// the exit code.
#include "tools/swfrender/options.h"

int RenderMovie(const sRenderOptions& options);
