#pragma once
// The geometry of movie clips as scripts see it: the transforms between a
// clip's coordinates and the stage's, and the bounds of what a clip shows,
// in twips.
#include <cstddef>
#include <cstdint>

#include "player/actions/twips_matrix.h"
#include "player/render/draw_transforms.h"

class cMovieClip;
struct sCharacter;

// What an empty clip's bounds read as, in twips, on every side.
constexpr double EmptyBoundsTwips = 0x7FFFFFF;

// The transform from clip's coordinates to the stage's: its placement and
// those of the clips it is in. A clip off the stage counts as unmoved.
sAffine ClipToStage(const cMovieClip& clip);
// The same as scripts measure it, in whole twips.
sTwipsMatrix MeasuredClipToStage(const cMovieClip& clip);

// The bounds of what clip shows, through toSpace from the clip's own
// coordinates: its shapes, static texts and clips, visible or not. With
// strokes the shapes' lines count, else only their edges. Each shape's
// rectangle goes through its whole matrix, in whole twips. A morph shape
// counts as its start shape whatever its ratio, as the reference measures
// it for scripts.
sTwipsBounds ClipBounds(const cMovieClip& clip, const sTwipsMatrix& toSpace, bool strokes);

// The rectangle scripts measure of a shape, a morph shape (its start
// shape's) or a static text in its own coordinates; false for other
// characters.
bool CharacterRect(const sCharacter& character, bool strokes, sTwipsRect& rect);

// Whether the stage point (x, y) lies on a shape, a morph shape at ratio
// or within the bounds of a static text, toStage taking the character's
// coordinates to the stage's.
bool CharacterContainsPoint(const sCharacter& character, uint16_t ratio, const sAffine& toStage, double x, double y,
                            size_t& edges);

// Whether the stage point (x, y) lies on what clip shows: on one of its
// shapes (see ShapeContains) or within the bounds of one of its static
// texts. Edges counts the shapes' edges looked at.
bool ClipContainsPoint(const cMovieClip& clip, double x, double y, size_t& edges);
