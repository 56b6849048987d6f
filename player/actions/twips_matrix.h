#pragma once
// Geometry as scripts measure it. A matrix keeps its scale and skew as
// 16.16 fixed-point numbers, works with them in single precision and keeps
// its translation in whole twips; every point it moves lands on a whole
// twip (halves to the even twip), and concatenating two matrices rounds
// the translation the same way. Bounds, _width and
// _height, localToGlobal and hitTest follow these rules, so their results
// are whole twips however a clip is turned.
#include <cstdint>
#include <initializer_list>

#include "player/swf/records.h"
#include "player/swf/swf_movie.h"

// A value in twips as such a matrix rounds it: to the nearest whole twip,
// halves to even; infinities and NaN give 0 and values beyond the 32-bit
// range the smallest 32-bit integer.
int32_t RoundTwips(float value);

// Pixels as scripts give them, in twips: rounded to a whole twip and
// wrapped into 32 bits; infinities and NaN give 0.
int32_t PixelsToTwips(double pixels);

struct sTwipsMatrix {
    float A = 1, B = 0, C = 0, D = 1;
    int32_t Tx = 0, Ty = 0;

    static sTwipsMatrix From(const sMatrix& matrix);
    // This matrix applied after inner (inner first).
    sTwipsMatrix Then(const sTwipsMatrix& outer) const;
    // The point (x, y) in twips through this matrix.
    void Apply(int32_t& x, int32_t& y) const;
    // The inverse; false when the matrix has none (its determinant is no
    // larger than single precision's epsilon).
    bool Inverted(sTwipsMatrix& inverse) const;
};

// An axis-aligned rectangle in twips; empty until a rectangle is added.
struct sTwipsBounds {
    sTwipsRect Rect;
    bool Empty = true;

    // The corners of rect through matrix, each rounded, and the rectangle
    // around them.
    void Add(const sTwipsRect& rect, const sTwipsMatrix& matrix);
    // The corners of rect through matrix, each rounded, then through then,
    // rounded again: as a measure through the stage takes them.
    void Add(const sTwipsRect& rect, const sTwipsMatrix& matrix, const sTwipsMatrix& then);
    void Add(const sTwipsBounds& other);
    // Edges count as inside; an empty rectangle holds and meets nothing.
    bool Contains(double x, double y) const;
    bool Meets(const sTwipsBounds& other) const;

private:
    void AddCorners(const sTwipsRect& rect, std::initializer_list<const sTwipsMatrix*> matrices);
};
