#pragma once
// Taking a clip or a text field off the stage as removeMovieClip does.

#include "player/actions/value.h"

// Removes the clip or text field that value holds from its parent's display
// list when it stands at a script depth (0 up to the highest removable
// one); objects the timeline placed at its own depths stay. Returns whether
// the object left. Other values remove nothing.
bool RemoveDisplayObject(const cValue& value);
