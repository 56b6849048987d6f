#pragma once
// Nine-slice scaling: a sprite with a scaling grid, scaled, keeps the
// parts of its shapes outside the grid's lines at their size (corners not
// scaled, edges scaled along their length) and stretches the middle over
// the rest.
#include "player/render/draw_transforms.h"
#include "player/swf/shape.h"
#include "player/swf/swf_movie.h"

// One axis: the sprite's shapes span Low to High (twips), the grid's lines
// lie at GridLow and GridHigh, and the sprite is shown at Scale.
struct sGridAxis {
    double Low = 0, GridLow = 0, GridHigh = 0, High = 0, Scale = 1;
    // Where v of the sprite lies once scaled.
    double Map(double v) const;
};

struct sGridMapping {
    sGridAxis X, Y;
};

// The mapping of a sprite with grid whose shapes span extent, placed with
// matrix; false when the grid does not apply (the matrix turns or skews,
// or the sprite is not scaled).
bool GridMappingOf(const sTwipsRect& grid, const sBounds& extent, const sAffine& matrix, sGridMapping& mapping);

// shape moved by inner (its placement in the sprite), then scaled by the
// mapping: the shape as it shows in the scaled sprite.
sShape GridScaled(const sShape& shape, const sAffine& inner, const sGridMapping& mapping);
