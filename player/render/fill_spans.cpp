#include "player/render/fill_spans.h"

#include <cmath>

namespace {

// A coordinate made a whole number within 0..size-1: repeated or held.
long long Place(long long at, uint32_t size, bool repeats)
{
    if (repeats) {
        long long place = at % static_cast<long long>(size);
        return place < 0 ? place + size : place;
    }
    return at < 0 ? 0 : (at >= size ? size - 1 : at);
}

// Keeps a coordinate far from where a whole number would overflow.
double Bounded(double value)
{
    constexpr double Limit = 1e15;
    return value > Limit ? Limit : (value < -Limit || value != value ? -Limit : value);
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
}

agg::rgba8 cBitmapSpans::Texel(long long column, long long row) const
{
    long long x = Place(column, Bitmap.Width, Repeats), y = Place(row, Bitmap.Height, Repeats);
    return PremultipliedColor(Bitmap.Pixels[static_cast<size_t>(y) * Bitmap.Width + static_cast<size_t>(x)]);
}

agg::rgba8 cBitmapSpans::Nearest(double u, double v) const
{
    return Texel(static_cast<long long>(std::floor(u)), static_cast<long long>(std::floor(v)));
}

agg::rgba8 cBitmapSpans::Smoothed(double u, double v) const
{
    u -= 0.5;
    v -= 0.5;
    double left = std::floor(u), top = std::floor(v);
    // Weights in 1/256ths.
    unsigned wx = static_cast<unsigned>((u - left) * 256), wy = static_cast<unsigned>((v - top) * 256);
    long long x = static_cast<long long>(left), y = static_cast<long long>(top);
    const agg::rgba8 texels[4] = {Texel(x, y), Texel(x + 1, y), Texel(x, y + 1), Texel(x + 1, y + 1)};
    const unsigned weights[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
    unsigned sums[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        sums[0] += texels[i].r * weights[i];
        sums[1] += texels[i].g * weights[i];
        sums[2] += texels[i].b * weights[i];
        sums[3] += texels[i].a * weights[i];
    }
    return agg::rgba8((sums[0] + 32768) >> 16, (sums[1] + 32768) >> 16, (sums[2] + 32768) >> 16,
                      (sums[3] + 32768) >> 16);
}

void cBitmapSpans::Generate(agg::rgba8* span, int x, int y, unsigned length) const
{
    double px = x + 0.5, py = y + 0.5;
    double u = ToBitmap.A * px + ToBitmap.C * py + ToBitmap.Tx;
    double v = ToBitmap.B * px + ToBitmap.D * py + ToBitmap.Ty;
    for (unsigned i = 0; i < length; ++i, u += ToBitmap.A, v += ToBitmap.B) {
        double bu = Bounded(u), bv = Bounded(v);
        agg::rgba8 color = Smooth ? Smoothed(bu, bv) : Nearest(bu, bv);
        if (Mixes) {
            color.demultiply();
            color = PremultipliedColor(Mix.Apply(uint32_t{color.a} << 24 | uint32_t{color.r} << 16 |
                                            uint32_t{color.g} << 8 | color.b));
        }
        span[i] = color;
    }
}
