#pragma once
// Reference movies of what version 8 movies draw: filters and blend
// modes, on the stage of the drawing tests.
#include <string>

// A disc with a square on it, eight times, each with one filter placed
// with it: blur, drop shadow, glow, bevel, gradient glow, gradient bevel,
// colour matrix (grey) and convolution (emboss); passes is the quality.
std::string FilterMovie(int passes);
// Fourteen squares over a picture of gradients, each placed with one blend
// mode, normal to hard light; the alpha and erase squares sit on a yellow
// square inside a clip of the layer mode, and cut into it.
std::string BlendModeMovie();
// The same disc with filters and blend modes set by a frame script: a glow
// and a drop shadow from flash.filters, a blur, and "difference" and
// "invert" by name.
std::string ScriptEffectsMovie();
// Bitmaps painted by script: gradient noise with a filled rectangle and
// a white pixel; its copy turned red, scrolled and shown smoothed at 120 %;
// grey noise thresholded to yellow; a faint white bitmap onto which the
// first bitmap and the clip of the yellow one are drawn at half size; and a
// strip filled with the first bitmap tiled at a quarter size, showing the
// magenta corner painted after the fill began.
std::string ScriptBitmapMovie();
// A panel with a nine-slice grid (red corners of 8 pixels, a blue middle
// with a dark border) at its size, 2.5 times as wide, 1.5 times as large,
// and at half size: the corners and the border keep their size.
std::string ScalingGridMovie();
