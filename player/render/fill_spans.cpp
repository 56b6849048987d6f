#include "player/render/fill_spans.h"

#include <cmath>

#include "player/render/packed_pixels.h"

namespace {

// A coordinate made a whole number within 0..size-1: repeated or held.
long long Place(long long at, uint32_t size, bool repeats)
{
    if (static_cast<unsigned long long>(at) < size)
        return at;
    if (repeats) {
        long long place = at % static_cast<long long>(size);
        return place < 0 ? place + size : place;
    }
    return at < 0 ? 0 : size - 1;
}

// A coordinate in 16.16 fixed point, held far from where it would
// overflow (a span of the widest picture steps at most 2^14 times).
long long Fixed(double value)
{
    constexpr double Limit = 1e9;
    double bounded = value > Limit ? Limit : (value < -Limit || value != value ? -Limit : value);
    return std::llround(bounded * 65536);
}

// Two packed pixels blended, the second taking weight 256ths of the result.
uint32_t Blend(uint32_t first, uint32_t second, uint32_t weight)
{
    uint32_t redBlue = ((first & 0x00FF00FF) * (256 - weight) + (second & 0x00FF00FF) * weight) >> 8 & 0x00FF00FF;
    uint32_t alphaGreen =
        ((first >> 8 & 0x00FF00FF) * (256 - weight) + (second >> 8 & 0x00FF00FF) * weight) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

}  // namespace

agg::rgba8 PremultipliedColor(uint32_t argb)
{
    agg::rgba8 color(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF, argb >> 24);
    return color.premultiply();
}

cBitmapSpans::cBitmapSpans(const sFillPicture& picture, const sAffine& shapeToPixels, const sColorMix& mix)
    : Bitmap(*picture.Bitmap), Repeats(picture.Repeats), Smooth(picture.Smoothed), Mix(mix),
      Mixes(mix != sColorMix())
{
    Invertible = Bitmap.Width > 0 && Bitmap.Height > 0 &&
                 Inverted(picture.Matrix.Then(shapeToPixels), ToBitmap);
    bool alphaOnly = mix.Multiply[0] == 1 && mix.Multiply[1] == 1 && mix.Multiply[2] == 1 && mix.Add[0] == 0 &&
                     mix.Add[1] == 0 && mix.Add[2] == 0 && mix.Add[3] == 0;
    if (alphaOnly && mix.Multiply[3] >= 0 && mix.Multiply[3] <= 1)
        AlphaFactor = static_cast<int>(std::lround(mix.Multiply[3] * 255));
}

uint32_t cBitmapSpans::Texel(long long column, long long row) const
{
    long long x = Place(column, Bitmap.Width, Repeats), y = Place(row, Bitmap.Height, Repeats);
    return PremultipliedPixel(Bitmap.Pixels[static_cast<size_t>(y) * Bitmap.Width + static_cast<size_t>(x)]);
}

uint32_t cBitmapSpans::Nearest(long long u, long long v) const
{
    return Texel(u >> 16, v >> 16);
}

uint32_t cBitmapSpans::Smoothed(long long u, long long v) const
{
    long long x = u >> 16, y = v >> 16;
    uint32_t across = static_cast<uint32_t>(u >> 8 & 0xFF), down = static_cast<uint32_t>(v >> 8 & 0xFF);
    uint32_t corners[4];
    if (x >= 0 && y >= 0 && x + 1 < Bitmap.Width && y + 1 < Bitmap.Height) {
        const uint32_t* pixel = Bitmap.Pixels.data() + static_cast<size_t>(y) * Bitmap.Width + static_cast<size_t>(x);
        corners[0] = PremultipliedPixel(pixel[0]);
        corners[1] = PremultipliedPixel(pixel[1]);
        corners[2] = PremultipliedPixel(pixel[Bitmap.Width]);
        corners[3] = PremultipliedPixel(pixel[Bitmap.Width + 1]);
    } else {
        corners[0] = Texel(x, y);
        corners[1] = Texel(x + 1, y);
        corners[2] = Texel(x, y + 1);
        corners[3] = Texel(x + 1, y + 1);
    }
    return Blend(Blend(corners[0], corners[1], across), Blend(corners[2], corners[3], across), down);
}

uint32_t cBitmapSpans::Mixed(uint32_t pixel) const
{
    // Bitmap pixels that are transparent stay so, whatever the transform adds.
    if (pixel >> 24 == 0)
        return pixel;
    if (AlphaFactor >= 0)
        return ScalePixel(pixel, static_cast<uint32_t>(AlphaFactor));
    agg::rgba8 color = UnpackPixel(pixel);
    color.demultiply();
    return PackPixel(PremultipliedColor(Mix.Apply(PackPixel(color))));
}

template <bool tSmooth>
void cBitmapSpans::Sample(agg::rgba8* span, long long u, long long v, long long stepU, long long stepV,
                          unsigned length) const
{
    for (unsigned i = 0; i < length; ++i, u += stepU, v += stepV) {
        uint32_t pixel = tSmooth ? Smoothed(u, v) : Nearest(u, v);
        if (Mixes)
            pixel = Mixed(pixel);
        span[i] = UnpackPixel(pixel);
    }
}

void cBitmapSpans::Generate(agg::rgba8* span, int x, int y, unsigned length) const
{
    double px = x + 0.5, py = y + 0.5;
    double shift = Smooth ? 0.5 : 0;
    long long u = Fixed(ToBitmap.A * px + ToBitmap.C * py + ToBitmap.Tx - shift);
    long long v = Fixed(ToBitmap.B * px + ToBitmap.D * py + ToBitmap.Ty - shift);
    long long stepU = Fixed(ToBitmap.A), stepV = Fixed(ToBitmap.B);
    if (Smooth)
        Sample<true>(span, u, v, stepU, stepV, length);
    else
        Sample<false>(span, u, v, stepU, stepV, length);
}
