#pragma once
// The numbered properties of movie clips (_x, _y, _xscale, …) that the
// GetProperty and SetProperty actions read and write.
#include "player/actions/value.h"

class cMovieClip;

namespace ClipProperty {
constexpr int X = 0, Y = 1, XScale = 2, YScale = 3, CurrentFrame = 4, TotalFrames = 5, Alpha = 6, Visible = 7;
constexpr int Width = 8, Height = 9, Rotation = 10, Target = 11, FramesLoaded = 12, Name = 13;
}  // namespace ClipProperty

// The property's value; undefined for numbers this player does not know.
// Width and height are 0 until shapes have bounds.
cValue GetClipProperty(cMovieClip& clip, int property, int version);

// Sets a writable property; others are left alone.
void SetClipProperty(cMovieClip& clip, int property, const cValue& value, int version);

// The clip's path from the root in slash form ("/", "/stars/spark").
std::string TargetPath(const cMovieClip& clip);
