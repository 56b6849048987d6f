#pragma once
// Box blurs: each pixel becomes the mean of the (2 radius + 1) pixels
// around it in a row, then in a column, as many times as passes; pixels
// beyond the edges count as transparent. Repeated passes come close to a
// Gaussian blur at the cost of one box each. Rows, and columns, are shared
// among the machine's threads.
#include <cstddef>
#include <cstdint>

#include "player/render/pixel_area.h"

// Radii above this are cut to it.
constexpr int MaxBlurRadius = 1024;

// Blurs a plane of one byte a pixel (width × height, rows width apart).
void BlurPlane(uint8_t* plane, int width, int height, int radiusX, int radiusY, int passes);

// Blurs every channel of area's premultiplied pixels.
void BlurPixels(const sPixelArea& area, int radiusX, int radiusY, int passes);
