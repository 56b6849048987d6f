#pragma once
// Gradients drawn as bitmaps: a gradient's colours laid out over a bitmap
// that covers its gradient square and the space around it, spread as the
// gradient says, so that the renderer fills with it as with a bitmap fill.
#include <array>
#include <cstdint>
#include <vector>

#include "player/render/draw_transforms.h"
#include "player/swf/movie_bitmap.h"
#include "player/swf/shape.h"

// A linear gradient's bitmap is one row covering four times the gradient's
// length each way from its middle (so its spread reaches far beyond its
// ends); a radial gradient's is a square covering twice its radius each
// way from its centre.
constexpr uint32_t LinearGradientWidth = 1024;
constexpr uint32_t RadialGradientSide = 256;

// The colour at each ratio 0 to 255: between two stops the colour blends
// linearly (each channel, alpha not premultiplied), before the first and
// after the last stop their colours hold. Ratios that go backwards count as
// their predecessor's. A gradient without stops is transparent.
std::array<uint32_t, 256> GradientRamp(const std::vector<sGradientStop>& stops);

// The bitmap of a gradient fill.
sMovieBitmap GradientBitmap(const sFillStyle& fill);

// The matrix that takes the pixels of a gradient fill's bitmap to its
// gradient square.
sAffine GradientLayout(const sFillStyle& fill);
