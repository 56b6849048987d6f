#pragma once
// What scripts do to the pixels of their bitmaps: fill, copy, scroll,
// colour, threshold and filter areas, and paint noise. Areas are cut to
// the bitmaps they touch; pixels are 0xAARRGGBB, alpha not premultiplied.
#include <cstddef>
#include <cstdint>

#include "player/bitmaps/script_bitmap.h"
#include "player/render/draw_list.h"
#include "player/render/draw_transforms.h"
#include "player/swf/filters.h"

struct sPixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

void FillRect(cScriptBitmap& bitmap, sPixelRect rect, uint32_t argb);

// A bitmap whose alpha, from X, Y on, goes with the pixels copied.
struct sAlphaSource {
    const cScriptBitmap* Bitmap = nullptr;
    int X = 0, Y = 0;
};

// Copies rect of source to x, y of target. The source's pixels go over the
// target's by their alpha with mergeAlpha and whenever the target is
// opaque, else replace them. With an alpha source, each pixel's alpha is
// the source's times the alpha source's there (an opaque alpha pixel keeps
// the source's; an opaque source takes the alpha source's), and pixels
// where the alpha source has none are left as they are; the source's own
// alpha taken where it lies is no alpha source.
void CopyPixels(cScriptBitmap& target, const cScriptBitmap& source, sPixelRect rect, int x, int y,
                bool mergeAlpha, const sAlphaSource& alpha = {});

// Moves the pixels by dx, dy; those that nothing moves onto stay.
void Scroll(cScriptBitmap& bitmap, int dx, int dy);

// The pixels of rect through mix; transparent ones stay as they are.
void ColorTransform(cScriptBitmap& bitmap, sPixelRect rect, const sColorMix& mix);

// Channels as their bits in noise's and perlinNoise's channel masks.
namespace NoiseChannel {
constexpr unsigned Red = 1, Green = 2, Blue = 4, Alpha = 8;
}

// Random values from low to high in the channels asked for (grey: one
// value for red, green and blue), from seed.
void Noise(cScriptBitmap& bitmap, int seed, int low, int high, unsigned channels, bool grey);

struct sPerlinNoise {
    double BaseX = 1, BaseY = 1;  // the size of the first octave's features, pixels
    int Octaves = 1;
    int Seed = 0;
    bool Stitch = false;      // the noise tiles across the bitmap's edges
    bool Fractal = false;     // octaves summed as they are, else their absolute values (turbulence)
    unsigned Channels = 7;
    bool Grey = false;
    double OffsetX[16] = {}, OffsetY[16] = {};  // each octave's offset, pixels
};

// At most this many noise samples (pixels times octaves times channels)
// in one call: the octaves beyond are left out.
constexpr uint64_t MaxNoiseSamples = uint64_t{1} << 23;

// Paints the noise; returns the samples it took.
uint64_t PerlinNoise(cScriptBitmap& bitmap, const sPerlinNoise& noise);

enum class eThresholdTest { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

// Pixels of rect of source (at x, y of target) whose masked value passes
// the test against threshold become color in target; the others are
// copied from source when copySource. Returns how many passed.
size_t Threshold(cScriptBitmap& target, const cScriptBitmap& source, sPixelRect rect, int x, int y,
                 eThresholdTest test, uint32_t threshold, uint32_t color, uint32_t mask, bool copySource);

// rect of source filtered into target at x, y.
void ApplyBitmapFilter(cScriptBitmap& target, const cScriptBitmap& source, sPixelRect rect, int x, int y,
                       const sFilter& filter);

// Draws list (in twips) over the bitmap's pixels through matrix (twips'
// pixels to the bitmap's), anti-aliased; with clip (in the bitmap's
// pixels, whatever the matrix) only the pixels inside it change.
void DrawOnBitmap(cScriptBitmap& bitmap, const tDrawList& list, const sAffine& matrix,
                  const sPixelRect* clip = nullptr);
