#pragma once
// The colours a gradient fill gives along a row of the picture: each
// pixel's centre taken back into the gradient square, its place between
// the gradient's ends found (along x for linear gradients, out from the
// focal point to the circle for radial ones), spread beyond the ends as
// the gradient says, and its colour read from the gradient's ramp through
// the colour transform.
#include <agg_color_rgba.h>

#include <array>
#include <cstdint>
#include <vector>

#include "player/render/draw_transforms.h"
#include "player/swf/shape.h"

// The colour at each ratio 0 to 255: between two stops the colour blends
// linearly (each channel, alpha not premultiplied; with linearRgb the
// colour channels in linear light), before the first and after the last
// stop their colours hold. Ratios that go backwards count as their
// predecessor's. A gradient without stops is opaque black.
std::array<uint32_t, 256> GradientRamp(const std::vector<sGradientStop>& stops, bool linearRgb = false);

class cGradientSpans {
public:
    // fill (a gradient) drawn through shapeToPixels, its colours through
    // mix.
    cGradientSpans(const sFillStyle& fill, const sAffine& shapeToPixels, const sColorMix& mix);

    // False when the fill's matrix flattens it: it draws nothing.
    bool Drawable() const { return Invertible; }

    // Where the point x, y of the gradient square (in halves of its side
    // from its middle) lies between the gradient's ends, 0 to 1, spread.
    double Position(double x, double y) const;

    // The colours of length pixels from (x, y) rightwards, alpha
    // premultiplied.
    void Generate(agg::rgba8* span, int x, int y, unsigned length) const;

private:
    std::array<agg::rgba8, 256> Ramp;  // premultiplied, through the colour transform
    const bool Radial;
    const eGradientSpread Spread;
    double Focus;
    sAffine ToSquare;  // picture pixels to the square, in halves of its side
    bool Invertible = false;
};
