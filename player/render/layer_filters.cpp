#include "player/render/layer_filters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "player/actions/integer_conversions.h"
#include "player/render/packed_pixels.h"
#include "player/render/parallel_rows.h"

namespace {

using tPalette = std::array<uint32_t, 256>;

// Filter sizes in movie pixels beyond this are cut to it, as scripts can
// ask for any number.
constexpr double MaxFilterSize = 255;
constexpr double MaxDistance = 2048;
constexpr int MaxPasses = 15;
// Convolutions of more columns or rows than this are not applied.
constexpr int MaxConvolutionSide = 15;

int BlurRadius(double blur, double scale)
{
    double radius = std::clamp(blur, 0.0, MaxFilterSize) * scale / 2;
    return radius >= 0 ? static_cast<int>(std::min(radius, double(MaxBlurRadius))) : 0;  // NaN gives none
}

int Passes(const sFilter& filter)
{
    return std::clamp(filter.Passes, 0, MaxPasses);
}

// The shift of a shadow or bevel, in whole pixels.
void Offset(const sFilter& filter, double scale, int& x, int& y)
{
    double distance = std::isfinite(filter.Distance) ? std::clamp(filter.Distance, -MaxDistance, MaxDistance) : 0;
    distance = std::clamp(distance * scale, -MaxDistance * 16, MaxDistance * 16);
    double angle = std::isfinite(filter.Angle) ? filter.Angle : 0;
    x = ClampToInteger<int>(std::round(std::cos(angle) * distance));
    y = ClampToInteger<int>(std::round(std::sin(angle) * distance));
}

uint8_t Byte(double value)
{
    return ClampToInteger<uint8_t>(std::round(value));
}

// 0xAARRGGBB with its alpha times amount / 255, premultiplied.
uint32_t Premultiplied(uint32_t argb, uint32_t amount)
{
    uint32_t alpha = ((argb >> 24) * amount + 127) / 255;
    return ScalePixel((argb & 0xFFFFFF) | 0xFF000000, alpha);
}

// The colour ramp of a shadow or glow: entry i is the colour at i / 255 of
// its alpha.
tPalette Ramp(uint32_t argb)
{
    tPalette palette;
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = Premultiplied(argb, i);
    return palette;
}

// A gradient filter's colours spread over 256 entries by their ratios.
tPalette Gradient(const sFilter& filter)
{
    tPalette palette{};
    size_t count = std::min(filter.Colors.size(), filter.Ratios.size());
    if (count == 0)
        return palette;
    for (int i = 0; i < 256; ++i) {
        size_t next = 0;
        while (next < count && filter.Ratios[next] < i)
            ++next;
        uint32_t argb;
        if (next == 0 || next == count) {
            argb = filter.Colors[next == 0 ? 0 : count - 1];
        } else {
            uint32_t from = filter.Colors[next - 1], to = filter.Colors[next];
            double span = filter.Ratios[next] - filter.Ratios[next - 1];
            double t = span > 0 ? (i - filter.Ratios[next - 1]) / span : 1;
            argb = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                double a = from >> shift & 0xFF, b = to >> shift & 0xFF;
                argb |= uint32_t{Byte(a + (b - a) * t)} << shift;
            }
        }
        palette[i] = PremultipliedPixel(argb);
    }
    return palette;
}

// Values times strength, clamped: a table of the 256 of them.
std::array<uint8_t, 256> Strengthened(double strength)
{
    std::array<uint8_t, 256> table;
    if (!std::isfinite(strength))
        strength = 0;
    for (int i = 0; i < 256; ++i)
        table[i] = Byte(i * strength);
    return table;
}

void TakeAlpha(const sPixelArea& area, std::vector<uint8_t>& alpha)
{
    alpha.resize(static_cast<size_t>(area.Width) * area.Height);
    for (int y = 0; y < area.Height; ++y) {
        const uint32_t* row = area.Row(y);
        uint8_t* out = alpha.data() + static_cast<size_t>(y) * area.Width;
        for (int x = 0; x < area.Width; ++x)
            out[x] = static_cast<uint8_t>(row[x] >> 24);
    }
}

// to = from moved by (dx, dy), transparent where nothing moved in.
void Shift(const std::vector<uint8_t>& from, int width, int height, int dx, int dy, std::vector<uint8_t>& to)
{
    to.assign(from.size(), 0);
    for (int y = std::max(0, dy); y < std::min(height, height + dy); ++y) {
        int x0 = std::max(0, dx), x1 = std::min(width, width + dx);
        if (x0 >= x1)
            continue;
        const uint8_t* in = from.data() + static_cast<size_t>(y - dy) * width + (x0 - dx);
        std::copy(in, in + (x1 - x0), to.data() + static_cast<size_t>(y) * width + x0);
    }
}

// Puts effect (premultiplied) with the object's pixel as the flags say:
// only the effect, the effect over the object, or the object over it.
uint32_t Combine(uint32_t object, uint32_t effect, const sFilter& filter, bool effectOnTop)
{
    if (filter.Knockout || filter.HideObject)
        return effect;
    return effectOnTop ? PixelOver(effect, object) : PixelOver(object, effect);
}

// Drop shadows, glows and gradient glows: the object's alpha, moved,
// blurred and strengthened, picks a colour from palette, outside the
// object or (inner) inside it from its edges.
void ApplyShadow(const sFilter& filter, const sPixelArea& area, double scale, const tPalette& palette,
                 sFilterScratch& scratch)
{
    int dx, dy;
    Offset(filter, scale, dx, dy);
    TakeAlpha(area, scratch.Alpha);
    Shift(scratch.Alpha, area.Width, area.Height, dx, dy, scratch.Effect);
    if (filter.Inner) {
        for (uint8_t& value : scratch.Effect)
            value = static_cast<uint8_t>(255 - value);
    }
    BlurPlane(scratch.Effect.data(), area.Width, area.Height, BlurRadius(filter.BlurX, scale),
              BlurRadius(filter.BlurY, scale), Passes(filter));
    std::array<uint8_t, 256> strength = Strengthened(filter.Strength);
    // Where the effect is nothing and the object shows as it is, or where
    // the object covers an effect under it, the pixel stays.
    const bool objectStays = !filter.Knockout && !filter.HideObject;
    const bool behind = objectStays && !filter.Inner;
    for (int y = 0; y < area.Height; ++y) {
        uint32_t* row = area.Row(y);
        const uint8_t* alpha = scratch.Alpha.data() + static_cast<size_t>(y) * area.Width;
        const uint8_t* shadow = scratch.Effect.data() + static_cast<size_t>(y) * area.Width;
        for (int x = 0; x < area.Width; ++x) {
            uint32_t effect = palette[strength[shadow[x]]];
            if ((objectStays && effect == 0) || (behind && alpha[x] == 255))
                continue;
            if (filter.Inner)
                effect = ScalePixel(effect, alpha[x]);
            else if (filter.Knockout)
                effect = ScalePixel(effect, 255 - alpha[x]);
            row[x] = Combine(row[x], effect, filter, filter.Inner);
        }
    }
}

// Bevels and gradient bevels: where the blurred alpha rises toward the
// light the edge is lit, where it falls it is shaded; palette gives the
// light at 0, nothing at 128 and the shade at 255. Inner bevels show
// inside the object, outer ones outside, full ones (on top) both.
void ApplyBevel(const sFilter& filter, const sPixelArea& area, double scale, const tPalette& palette,
                sFilterScratch& scratch)
{
    int dx, dy;
    Offset(filter, scale, dx, dy);
    TakeAlpha(area, scratch.Alpha);
    scratch.Effect = scratch.Alpha;
    BlurPlane(scratch.Effect.data(), area.Width, area.Height, BlurRadius(filter.BlurX, scale),
              BlurRadius(filter.BlurY, scale), Passes(filter));
    const double strength = std::isfinite(filter.Strength) ? filter.Strength : 0;
    auto blurred = [&](int x, int y) -> int {
        if (x < 0 || y < 0 || x >= area.Width || y >= area.Height)
            return 0;
        return scratch.Effect[static_cast<size_t>(y) * area.Width + x];
    };
    ForEachRun(area.Height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            uint32_t* row = area.Row(y);
            const uint8_t* alpha = scratch.Alpha.data() + static_cast<size_t>(y) * area.Width;
            for (int x = 0; x < area.Width; ++x) {
                int behind = blurred(x - dx, y - dy), ahead = blurred(x + dx, y + dy);
                uint32_t effect = palette[Byte(128 + (behind - ahead) * strength / 2)];
                if (!filter.OnTop)
                    effect = ScalePixel(effect, filter.Inner ? alpha[x] : 255 - alpha[x]);
                row[x] = Combine(row[x], effect, filter, true);
            }
        }
    });
}

// A bevel's light (first colour) and shade (second) as a palette.
tPalette LightAndShade(const sFilter& filter)
{
    uint32_t light = filter.Colors.size() > 0 ? filter.Colors[0] : 0;
    uint32_t shade = filter.Colors.size() > 1 ? filter.Colors[1] : 0;
    tPalette palette;
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = i < 128 ? Premultiplied(light, (128 - i) * 2) : Premultiplied(shade, std::min(255u, (i - 128) * 2));
    return palette;
}

// Straight (not premultiplied) channels of a pixel: red, green, blue, alpha.
std::array<double, 4> Straight(uint32_t pixel)
{
    double alpha = pixel >> 24;
    std::array<double, 4> channels = {double(pixel >> 16 & 0xFF), double(pixel >> 8 & 0xFF), double(pixel & 0xFF),
                                      alpha};
    for (int c = 0; c < 3; ++c)
        channels[c] = alpha > 0 ? std::min(255.0, channels[c] * 255 / alpha) : 0;
    return channels;
}

uint32_t Packed(const std::array<double, 4>& channels)
{
    uint32_t argb = uint32_t{Byte(channels[3])} << 24 | uint32_t{Byte(channels[0])} << 16 |
                    uint32_t{Byte(channels[1])} << 8 | Byte(channels[2]);
    return PremultipliedPixel(argb);
}

void ApplyColorMatrix(const sFilter& filter, const sPixelArea& area)
{
    if (filter.Matrix.size() < 20)
        return;
    const float* m = filter.Matrix.data();
    for (int y = 0; y < area.Height; ++y) {
        uint32_t* row = area.Row(y);
        for (int x = 0; x < area.Width; ++x) {
            std::array<double, 4> in = Straight(row[x]), out;
            for (int c = 0; c < 4; ++c)
                out[c] = m[c * 5] * in[0] + m[c * 5 + 1] * in[1] + m[c * 5 + 2] * in[2] + m[c * 5 + 3] * in[3] +
                         m[c * 5 + 4];
            row[x] = Packed(out);
        }
    }
}

void ApplyConvolution(const sFilter& filter, const sPixelArea& area, sFilterScratch& scratch)
{
    int columns = filter.Columns, rows = filter.Rows;
    if (columns <= 0 || rows <= 0 || columns > MaxConvolutionSide || rows > MaxConvolutionSide ||
        filter.Matrix.size() < static_cast<size_t>(columns) * rows)
        return;
    // The pixels read are the ones before the filter.
    scratch.Pixels.resize(static_cast<size_t>(area.Width) * area.Height);
    for (int y = 0; y < area.Height; ++y)
        std::copy(area.Row(y), area.Row(y) + area.Width, scratch.Pixels.data() + static_cast<size_t>(y) * area.Width);
    auto source = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= area.Width || y >= area.Height) {
            if (!filter.Clamp)
                return PremultipliedPixel(filter.DefaultColor);
            x = std::clamp(x, 0, area.Width - 1);
            y = std::clamp(y, 0, area.Height - 1);
        }
        return scratch.Pixels[static_cast<size_t>(y) * area.Width + x];
    };
    double divisor = filter.Divisor != 0 && std::isfinite(filter.Divisor) ? filter.Divisor : 1;
    for (int y = 0; y < area.Height; ++y) {
        for (int x = 0; x < area.Width; ++x) {
            std::array<double, 4> sum = {0, 0, 0, 0};
            for (int j = 0; j < rows; ++j) {
                for (int i = 0; i < columns; ++i) {
                    std::array<double, 4> in = Straight(source(x + i - columns / 2, y + j - rows / 2));
                    for (int c = 0; c < 4; ++c)
                        sum[c] += filter.Matrix[static_cast<size_t>(j) * columns + i] * in[c];
                }
            }
            for (double& channel : sum)
                channel = channel / divisor + filter.Bias;
            if (filter.PreserveAlpha)
                sum[3] = source(x, y) >> 24;
            area.At(x, y) = Packed(sum);
        }
    }
}

}  // namespace

int FilterReach(const sFilter& filter, double scale)
{
    switch (filter.Kind) {
    case eFilterKind::ColorMatrix:
        return 0;
    case eFilterKind::Convolution:
        return std::min(std::max(filter.Columns, filter.Rows), MaxConvolutionSide) / 2;
    default:
        break;
    }
    int dx, dy;
    Offset(filter, scale, dx, dy);
    int blur = std::max(BlurRadius(filter.BlurX, scale), BlurRadius(filter.BlurY, scale)) * Passes(filter);
    return blur + std::max(std::abs(dx), std::abs(dy));
}

void ApplyFilter(const sFilter& filter, const sPixelArea& area, double scale, sFilterScratch& scratch)
{
    if (area.Empty())
        return;
    switch (filter.Kind) {
    case eFilterKind::Blur:
        BlurPixels(area, BlurRadius(filter.BlurX, scale), BlurRadius(filter.BlurY, scale), Passes(filter));
        break;
    case eFilterKind::DropShadow:
    case eFilterKind::Glow:
        ApplyShadow(filter, area, scale, Ramp(filter.Colors.empty() ? 0 : filter.Colors[0]), scratch);
        break;
    case eFilterKind::GradientGlow:
        ApplyShadow(filter, area, scale, Gradient(filter), scratch);
        break;
    case eFilterKind::Bevel:
        ApplyBevel(filter, area, scale, LightAndShade(filter), scratch);
        break;
    case eFilterKind::GradientBevel:
        ApplyBevel(filter, area, scale, Gradient(filter), scratch);
        break;
    case eFilterKind::ColorMatrix:
        ApplyColorMatrix(filter, area);
        break;
    case eFilterKind::Convolution:
        ApplyConvolution(filter, area, scratch);
        break;
    }
}
