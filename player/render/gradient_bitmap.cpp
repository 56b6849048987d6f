#include "player/render/gradient_bitmap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double HalfSquare = 16384;  // twips from the gradient square's middle to its edge
constexpr double LinearReach = 4, RadialReach = 2;  // in gradient halves and radii
// The focal point stays inside the circle, where the colours are defined.
constexpr double MaxFocus = 0.98;

uint32_t Blend(uint32_t from, uint32_t to, double amount)
{
    uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double a = from >> shift & 0xFF, b = to >> shift & 0xFF;
        color |= static_cast<uint32_t>(std::lround(a + (b - a) * amount)) << shift;
    }
    return color;
}

// Where beyond the gradient's ends position (0 to 1 between them) falls.
double Spread(double position, eGradientSpread spread)
{
    switch (spread) {
    case eGradientSpread::Repeat:
        return position - std::floor(position);
    case eGradientSpread::Reflect: {
        double period = position - 2 * std::floor(position / 2);
        return period <= 1 ? period : 2 - period;
    }
    default:
        return std::clamp(position, 0.0, 1.0);
    }
}

// How far from the focal point towards the circle (0 to 1, beyond 1
// outside it) the point x, y (in radii) lies: along the ray from the focal
// point through it, its distance over the circle's.
double RadialPosition(double x, double y, double focus)
{
    double dx = x - focus, dy = y, length = dx * dx + dy * dy;
    if (length == 0)
        return 0;
    // The ray focus + s (dx, dy) meets the unit circle at the positive s
    // solving s² |d|² + 2 s focus dx + focus² - 1 = 0.
    double half = focus * dx;
    double s = (-half + std::sqrt(half * half - length * (focus * focus - 1))) / length;
    return 1 / s;
}

}  // namespace

std::array<uint32_t, 256> GradientRamp(const std::vector<sGradientStop>& stops)
{
    std::array<uint32_t, 256> ramp{};
    if (stops.empty())
        return ramp;
    size_t next = 0;
    int previousRatio = stops.front().Ratio;
    for (int ratio = 0; ratio < 256; ++ratio) {
        while (next < stops.size() && std::max<int>(stops[next].Ratio, previousRatio) <= ratio) {
            previousRatio = std::max<int>(stops[next].Ratio, previousRatio);
            ++next;
        }
        if (next == 0) {
            ramp[ratio] = stops.front().Color;
        } else if (next == stops.size()) {
            ramp[ratio] = stops.back().Color;
        } else {
            int from = previousRatio, to = std::max<int>(stops[next].Ratio, previousRatio);
            ramp[ratio] = Blend(stops[next - 1].Color, stops[next].Color, static_cast<double>(ratio - from) / (to - from));
        }
    }
    return ramp;
}

sMovieBitmap GradientBitmap(const sFillStyle& fill)
{
    std::array<uint32_t, 256> ramp = GradientRamp(fill.Stops);
    auto color = [&](double position) {
        return ramp[static_cast<size_t>(std::lround(Spread(position, fill.Spread) * 255))];
    };
    sMovieBitmap bitmap;
    if (!fill.Radial) {
        bitmap.Width = LinearGradientWidth;
        bitmap.Height = 1;
        for (uint32_t x = 0; x < bitmap.Width; ++x) {
            double along = ((x + 0.5) / bitmap.Width * 2 - 1) * LinearReach;  // in gradient halves
            bitmap.Pixels.push_back(color((along + 1) / 2));
        }
        return bitmap;
    }
    bitmap.Width = bitmap.Height = RadialGradientSide;
    double focus = std::clamp(fill.Focus, -MaxFocus, MaxFocus);
    for (uint32_t y = 0; y < bitmap.Height; ++y) {
        double down = ((y + 0.5) / bitmap.Height * 2 - 1) * RadialReach;
        for (uint32_t x = 0; x < bitmap.Width; ++x) {
            double across = ((x + 0.5) / bitmap.Width * 2 - 1) * RadialReach;
            bitmap.Pixels.push_back(color(RadialPosition(across, down, focus)));
        }
    }
    return bitmap;
}

sAffine GradientLayout(const sFillStyle& fill)
{
    double reach = (fill.Radial ? RadialReach : LinearReach) * HalfSquare;
    double pixel = 2 * reach / (fill.Radial ? RadialGradientSide : LinearGradientWidth);
    return {pixel, 0, 0, pixel, -reach, fill.Radial ? -reach : 0};
}
