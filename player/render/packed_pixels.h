#pragma once
// The frame buffer's pixels as the rasterizer's renderers blend into them:
// 32-bit premultiplied pixels (0xAARRGGBB, in memory blue, green, red,
// alpha), blended a whole pixel at a time, two channels to a 32-bit word,
// in place of a channel at a time.
#include <agg_pixfmt_rgba.h>

#include <cstdint>

// Each channel of a packed pixel times factor / 255, rounded.
inline uint32_t ScalePixel(uint32_t pixel, uint32_t factor)
{
    uint32_t redBlue = (pixel & 0x00FF00FF) * factor + 0x00800080;
    uint32_t alphaGreen = (pixel >> 8 & 0x00FF00FF) * factor + 0x00800080;
    redBlue = ((redBlue + (redBlue >> 8 & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    alphaGreen = (alphaGreen + (alphaGreen >> 8 & 0x00FF00FF)) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

// A premultiplied pixel over another.
inline uint32_t PixelOver(uint32_t source, uint32_t destination)
{
    return source + ScalePixel(destination, 255 - (source >> 24));
}

// A colour (0xAARRGGBB) packed with its alpha premultiplied.
inline uint32_t PremultipliedPixel(uint32_t argb)
{
    uint32_t alpha = argb >> 24;
    return alpha == 0xFF ? argb : (ScalePixel(argb, alpha) & 0x00FFFFFF) | alpha << 24;
}

// A premultiplied pixel's straight colour, rounded; transparent is 0.
inline uint32_t StraightPixel(uint32_t pixel)
{
    uint32_t alpha = pixel >> 24;
    if (alpha == 0)
        return 0;
    uint32_t argb = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t channel = ((pixel >> shift & 0xFF) * 255 + alpha / 2) / alpha;
        argb |= (channel < 255 ? channel : 255) << shift;
    }
    return argb;
}

inline uint32_t PackPixel(const agg::rgba8& color)
{
    return uint32_t{color.a} << 24 | uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
}

inline agg::rgba8 UnpackPixel(uint32_t pixel)
{
    return agg::rgba8(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF, pixel >> 24);
}

class cPackedPixels : public agg::pixfmt_bgra32_pre {
public:
    using agg::pixfmt_bgra32_pre::pixfmt_bgra32_pre;

    void blend_hline(int x, int y, unsigned length, const color_type& color, agg::int8u cover)
    {
        uint32_t source = PackPixel(color);
        if (cover != agg::cover_full)
            source = ScalePixel(source, cover);
        uint32_t* pixels = At(x, y);
        if (source >> 24 == 0xFF) {
            for (unsigned i = 0; i < length; ++i)
                pixels[i] = source;
        } else if (source != 0) {
            for (unsigned i = 0; i < length; ++i)
                pixels[i] = PixelOver(source, pixels[i]);
        }
    }

    void blend_solid_hspan(int x, int y, unsigned length, const color_type& color, const agg::int8u* covers)
    {
        uint32_t source = PackPixel(color);
        uint32_t* pixels = At(x, y);
        for (unsigned i = 0; i < length; ++i) {
            uint32_t covered = covers[i] == agg::cover_full ? source : ScalePixel(source, covers[i]);
            pixels[i] = covered >> 24 == 0xFF ? covered : PixelOver(covered, pixels[i]);
        }
    }

    void blend_color_hspan(int x, int y, unsigned length, const color_type* colors, const agg::int8u* covers,
                           agg::int8u cover)
    {
        uint32_t* pixels = At(x, y);
        for (unsigned i = 0; i < length; ++i) {
            unsigned share = covers != nullptr ? covers[i] : cover;
            uint32_t source = PackPixel(colors[i]);
            if (share != agg::cover_full)
                source = ScalePixel(source, share);
            pixels[i] = source >> 24 == 0xFF ? source : PixelOver(source, pixels[i]);
        }
    }

private:
    uint32_t* At(int x, int y) { return reinterpret_cast<uint32_t*>(pix_ptr(x, y)); }
};
