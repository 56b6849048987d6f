#include "player/render/gradient_spans.h"

#include <algorithm>
#include <cmath>

#include "player/render/fill_spans.h"

namespace {

constexpr double HalfSquare = 16384;  // twips from the gradient square's middle to its edge
// The focal point stays inside the circle, where the colours are defined.
constexpr double MaxFocus = 0.98;

// An sRGB channel (0 to 255) in linear light (0 to 1), and back.
double ToLinear(double channel)
{
    double value = channel / 255;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double FromLinear(double value)
{
    double channel = value <= 0.0031308 ? value * 12.92 : 1.055 * std::pow(value, 1 / 2.4) - 0.055;
    return channel * 255;
}

uint32_t Blend(uint32_t from, uint32_t to, double amount, bool linearRgb)
{
    uint32_t color = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double a = from >> shift & 0xFF, b = to >> shift & 0xFF;
        double blended = a + (b - a) * amount;
        if (linearRgb && shift < 24)
            blended = FromLinear(ToLinear(a) + (ToLinear(b) - ToLinear(a)) * amount);
        color |= static_cast<uint32_t>(std::clamp(std::lround(blended), 0l, 255l)) << shift;
    }
    return color;
}

// Where beyond the gradient's ends position (0 to 1 between them) falls.
double SpreadPosition(double position, eGradientSpread spread)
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

std::array<uint32_t, 256> GradientRamp(const std::vector<sGradientStop>& stops, bool linearRgb)
{
    std::array<uint32_t, 256> ramp{};
    if (stops.empty()) {
        ramp.fill(EmptyGradientColor);
        return ramp;
    }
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
            ramp[ratio] = Blend(stops[next - 1].Color, stops[next].Color, static_cast<double>(ratio - from) / (to - from),
                                linearRgb);
        }
    }
    return ramp;
}

cGradientSpans::cGradientSpans(const sFillStyle& fill, const sAffine& shapeToPixels, const sColorMix& mix)
    : Radial(fill.Radial), Spread(fill.Spread), Focus(std::clamp(fill.Focus, -MaxFocus, MaxFocus))
{
    std::array<uint32_t, 256> ramp = GradientRamp(fill.Stops, fill.LinearRgb);
    for (size_t i = 0; i < ramp.size(); ++i)
        Ramp[i] = PremultipliedColor(mix.Apply(ramp[i]));
    sAffine halves = {HalfSquare, 0, 0, HalfSquare, 0, 0};
    Invertible = Inverted(halves.Then(sAffine::From(fill.Matrix)).Then(shapeToPixels), ToSquare);
}

double cGradientSpans::Position(double x, double y) const
{
    if (!Radial)
        return SpreadPosition((x + 1) / 2, Spread);
    return SpreadPosition(Focus == 0 ? std::sqrt(x * x + y * y) : RadialPosition(x, y, Focus), Spread);
}

void cGradientSpans::Generate(agg::rgba8* span, int x, int y, unsigned length) const
{
    double px = x + 0.5, py = y + 0.5;
    double u = ToSquare.A * px + ToSquare.C * py + ToSquare.Tx;
    double v = ToSquare.B * px + ToSquare.D * py + ToSquare.Ty;
    for (unsigned i = 0; i < length; ++i, u += ToSquare.A, v += ToSquare.B) {
        double position = Position(u, v);
        // Also takes what is not a number to the first colour.
        size_t index = position > 0 ? static_cast<size_t>(std::min(position, 1.0) * 255 + 0.5) : 0;
        span[i] = Ramp[index];
    }
}
