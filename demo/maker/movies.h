#pragma once
// The demo's movies, each as the bytes of its file.
#include <string>

// Shapes with holes and curves turning, growing and fading by per-frame
// placements, tinted by colour transforms.
std::string ShapesMovie();
// A morph shape tween and a spotlight mask over a striped field.
std::string MorphMovie();
// Nested sprites: moons circling planets circling a sun, each level with
// a timeline of its own.
std::string OrbitsMovie();
// A ship that flies a circle on its own and is steered with the arrow keys
// once the screen saver is in interactive mode.
std::string ShipMovie();
