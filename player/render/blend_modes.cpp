/*
 * Blends premultiplied pixels in integer arithmetic. BlendPixels walks the rows, applies the cover
 * and settles the trivial cases of plain drawing itself; other pixels go to BlendPixel, which
 * splits them into channels, computes each by the mode and packs the result. Intermediate channels
 * may leave 0..255, since Pack clamps them at the end.
 */
#include "player/render/blend_modes.h"

#include <algorithm>

#include "player/render/packed_pixels.h"

namespace {

// Multiplies two values where 255 stands for one, rounding to nearest: 100 and 130 give 13127 /
// 255 = 51, where plain division would give 50.
int Mul(int a, int b)
{
    return (a * b + 127) / 255;
}

// The channels of a premultiplied pixel: blue, green, red, alpha.
struct sChannels {
    int C[4];
    explicit sChannels(uint32_t pixel)
    {
        for (int i = 0; i < 4; ++i)
            C[i] = pixel >> (8 * i) & 0xFF;
    }
};

// A result's channels clamped to 0..255, the colours to its alpha.
uint32_t Pack(const int (&channels)[4])
{
    int alpha = std::clamp(channels[3], 0, 255);
    uint32_t pixel = static_cast<uint32_t>(alpha) << 24;
    // A colour above its alpha would not be a valid premultiplied pixel, so alpha is settled first
    // and bounds the others.
    for (int i = 0; i < 3; ++i)
        pixel |= static_cast<uint32_t>(std::clamp(channels[i], 0, alpha)) << (8 * i);
    return pixel;
}

// The colour one separable mode gives from a source channel s and target
// channel d (alphas sa and da), before the parts of each outside the other
// are added.
int Mixed(eBlendMode mode, int s, int d, int sa, int da)
{
    switch (mode) {
    case eBlendMode::Multiply:
        return Mul(s, d);
    case eBlendMode::Screen:
        return Mul(s, da) + Mul(d, sa) - Mul(s, d);
    case eBlendMode::Lighten:
        return std::max(Mul(s, da), Mul(d, sa));
    case eBlendMode::Darken:
        return std::min(Mul(s, da), Mul(d, sa));
    case eBlendMode::Difference:
        return std::abs(Mul(s, da) - Mul(d, sa));
    case eBlendMode::Overlay:
        // Dark targets multiply, light ones screen. With both pixels opaque and s = 128, d = 64
        // gives 2 * 32 = 64, and d = 192 gives 255 - 2 * 31 = 193.
        return 2 * d <= da ? 2 * Mul(s, d) : Mul(sa, da) - 2 * Mul(da - d, sa - s);
    case eBlendMode::HardLight:
        return 2 * s <= sa ? 2 * Mul(s, d) : Mul(sa, da) - 2 * Mul(da - d, sa - s);
    default:
        return Mul(s, da);
    }
}

}  // namespace

uint32_t BlendPixel(uint32_t source, uint32_t target, eBlendMode mode)
{
    // Alpha mode must go on: it scales the target by the source's alpha, so an empty source pixel
    // matters there.
    if (source >> 24 == 0 && mode != eBlendMode::Alpha)
        return target;
    sChannels s(source), d(target);
    const int sa = s.C[3], da = d.C[3];
    int out[4];
    switch (mode) {
    case eBlendMode::Normal:
    case eBlendMode::Layer:
        return PixelOver(source, target);
    case eBlendMode::Add:
        for (int i = 0; i < 4; ++i)
            out[i] = s.C[i] + d.C[i];
        break;
    case eBlendMode::Subtract:
        for (int i = 0; i < 3; ++i)
            out[i] = d.C[i] - s.C[i];
        out[3] = da;
        break;
    case eBlendMode::Invert:
        for (int i = 0; i < 3; ++i)
            out[i] = Mul(d.C[i], 255 - sa) + Mul(da - d.C[i], sa);
        out[3] = da;
        break;
    case eBlendMode::Alpha:
        return ScalePixel(target, sa);
    case eBlendMode::Erase:
        return ScalePixel(target, 255 - sa);
    default:
        // Source outside the target, target outside the source, and the mixed colour where both
        // overlap.
        for (int i = 0; i < 3; ++i)
            out[i] = Mul(s.C[i], 255 - da) + Mul(d.C[i], 255 - sa) + Mixed(mode, s.C[i], d.C[i], sa, da);
        // Coverage of the two together: alphas of 128 and 128 give 256 - 64 = 192.
        out[3] = sa + da - Mul(sa, da);
        break;
    }
    return Pack(out);
}

void BlendPixels(const sPixelArea& source, const sPixelArea& target, eBlendMode mode, const uint8_t* cover,
                 size_t coverStride)
{
    int width = std::min(source.Width, target.Width), height = std::min(source.Height, target.Height);
    bool over = mode == eBlendMode::Normal || mode == eBlendMode::Layer;
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = source.Row(y);
        uint32_t* to = target.Row(y);
        const uint8_t* covers = cover != nullptr ? cover + static_cast<size_t>(y) * coverStride : nullptr;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = covers != nullptr ? ScalePixel(from[x], covers[x]) : from[x];
            // Most pixels of a layer put over others are empty or opaque.
            if (over && pixel >> 24 == 0)
                continue;
            // Copying an opaque pixel is right only for plain drawing; other modes still need the
            // target.
            to[x] = over && pixel >> 24 == 255 ? pixel : BlendPixel(pixel, to[x], mode);
        }
    }
}
