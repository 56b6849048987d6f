#pragma once
// The transforms of a drawn object: its matrix and its colour transform,
// composed from the placements of the clips it is in.
#include <cstdint>

#include "player/swf/records.h"
#include "player/swf/swf_movie.h"

// x' = A x + C y + Tx, y' = B x + D y + Ty, in twips.
struct sAffine {
    double A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

    static sAffine From(const sMatrix& matrix);
    // This transform applied after inner (inner first).
    sAffine Then(const sAffine& outer) const;
    bool operator==(const sAffine& other) const;
    bool operator!=(const sAffine& other) const { return !(*this == other); }
};

// The inverse of matrix; false (and identity) when it has none.
bool Inverted(const sAffine& matrix, sAffine& inverse);

// The point (x, y) through matrix.
void Transform(const sAffine& matrix, double& x, double& y);

// An axis-aligned rectangle; empty until a point is added.
struct sBounds {
    double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    bool Empty = true;

    void Add(double x, double y);
    // The corners of the rectangle xMin..xMax × yMin..yMax through matrix.
    void AddRect(double xMin, double yMin, double xMax, double yMax, const sAffine& matrix);
    void AddRect(const sTwipsRect& rect, const sAffine& matrix)
    {
        AddRect(rect.XMin, rect.YMin, rect.XMax, rect.YMax, matrix);
    }
    bool Contains(double x, double y) const;
    bool Meets(const sBounds& other) const;
};

// Colour = colour × Multiply + Add per channel (red, green, blue, alpha),
// Multiply a factor (1 keeps the channel), Add in 0..255 units. Composed
// mixes are not clamped in between: only Apply clamps.
struct sColorMix {
    double Multiply[4] = {1, 1, 1, 1};
    double Add[4] = {0, 0, 0, 0};

    static sColorMix From(const sColorTransform& transform);
    // This mix applied before outer.
    sColorMix Then(const sColorMix& outer) const;
    // The colour (0xAARRGGBB) through the mix, channels rounded to the
    // nearest whole number and clamped to 0..255.
    uint32_t Apply(uint32_t argb) const;
    bool operator==(const sColorMix& other) const;
    bool operator!=(const sColorMix& other) const { return !(*this == other); }
};
