#pragma once
// Frames as scripts name them: a label, or a frame number from 1.
#include <string>

#include "player/actions/value.h"

class cMovieClip;

// The 0-based frame of clip that frame names: a number from 1 (also as a
// text), else a label of the clip's timeline; -1 when there is none. A
// number past the last frame gives FrameCount(), past the last index.
int FrameNamed(const cMovieClip& clip, const cValue& frame, int version);

// A frame given as "path:frame" names a frame of the clip the path leads
// to: splits off the path and leaves frame as the part after the last
// colon. False, leaving both alone, for other frames.
bool SplitFramePath(cValue& frame, std::string& path);
