#pragma once
// Reference movies of masks set by scripts and of text fields turned, on
// the stage of the drawing tests.
#include <string>

// A card of two bars masked by a disc in a sprite scaled by one and a
// half (setMask); on the second frame the timeline moves the card and a
// script moves the disc and its sprite, and the mask follows both.
std::string MovingMaskMovie();
// Fields of the system's fonts and of a block font of the movie, each as
// placed and turned by 30 degrees: the turned field of the system's fonts
// shows its border alone.
std::string TurnedFieldsMovie();
