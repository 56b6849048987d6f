#pragma once
// Where the movie's frame lies in the control. The control shows the whole
// frame as large as it fits, keeping its proportions, centred (the
// control's default scale mode, "show all"); the bands left over on two
// sides show the background colour, and what the movie draws outside its
// frame shows there too.
#include "player/render/draw_transforms.h"
#include "player/swf/swf_movie.h"

// The transform from the movie's twips to the pixels of a client area of
// width × height. A frame without area is shown at one pixel per 20 twips
// from its top left corner; an area without pixels gives a transform that
// draws nothing (scale 0).
sAffine FitStage(const sTwipsRect& frame, int width, int height);
