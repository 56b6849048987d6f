#pragma once
// The numbered properties of movie clips (_x, _y, _xscale, …) that the
// GetProperty and SetProperty actions read and write, and that scripts
// also reach by name as members of clips.
#include <string>

#include "player/actions/value.h"

class cMovieClip;
struct sDisplayObject;

namespace ClipProperty {
constexpr int X = 0, Y = 1, XScale = 2, YScale = 3, CurrentFrame = 4, TotalFrames = 5, Alpha = 6, Visible = 7;
constexpr int Width = 8, Height = 9, Rotation = 10, Target = 11, FramesLoaded = 12, Name = 13;
constexpr int DropTarget = 14, Url = 15, HighQuality = 16, FocusRect = 17, SoundBufTime = 18, Quality = 19;
constexpr int XMouse = 20, YMouse = 21, Last = YMouse;
}  // namespace ClipProperty

// The number of a property by its name ("_x", "_currentframe", …), compared
// without regard to case in movies of every version; -1 for other names.
int ClipPropertyNamed(const std::string& name);

// The property's value; undefined for numbers this player does not know.
// Width and height measure what the clip shows in its parent's
// coordinates; the drop target is the one the clip's last drag found; the
// address is empty (movies are played from memory). The player's own
// settings (_highquality, _focusrect, _soundbuftime, _quality) read the
// same from every clip, as the player's defaults; setting them changes
// nothing.
cValue GetClipProperty(cMovieClip& clip, int property, int version);

// Sets a writable property; others are left alone. Setting the width or
// height scales the clip to it; a clip that shows nothing is scaled to
// nothing.
void SetClipProperty(cMovieClip& clip, int property, const cValue& value, int version);

// The properties that where an object stands decides (_x, _y, _xscale,
// _yscale, _rotation, _alpha, _visible), for clips and text fields alike;
// placement may be null (an object off the stage) when reading.
cValue GetPlacementProperty(const sDisplayObject* placement, int property, int version);
void SetPlacementProperty(sDisplayObject& placement, int property, const cValue& value, int version);
