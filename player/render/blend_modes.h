#pragma once
// Puts an object's picture, drawn alone into a layer, on what lies under
// it by its blend mode.
#include <cstddef>
#include <cstdint>

#include "player/render/pixel_area.h"
#include "player/swf/blend_mode.h"

// Combines each pixel of source with the pixel of target at the same place
// (the two areas of the same size); cover, when given, scales the source's
// pixels first (a byte a pixel, rows coverStride bytes apart), as masks do.
// The alpha and erase modes change the target's alpha: they only make sense
// on a layer, and the caller leaves them out elsewhere.
void BlendPixels(const sPixelArea& source, const sPixelArea& target, eBlendMode mode, const uint8_t* cover,
                 size_t coverStride);

// One source pixel on one target pixel (both premultiplied 0xAARRGGBB).
uint32_t BlendPixel(uint32_t source, uint32_t target, eBlendMode mode);
