#include "player/bitmaps/bitmap_painting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "player/actions/integer_conversions.h"
#include "player/render/frame_buffer.h"
#include "player/render/frame_renderer.h"
#include "player/render/layer_filters.h"
#include "player/render/packed_pixels.h"
#include "player/render/parallel_rows.h"

namespace {

// rect cut to the bitmap; empty when nothing of it is inside.
sPixelRect Inside(sPixelRect rect, int width, int height)
{
    int x0 = std::max(rect.X, 0), y0 = std::max(rect.Y, 0);
    int x1 = static_cast<int>(std::min<long long>(static_cast<long long>(rect.X) + std::max(rect.Width, 0), width));
    int y1 = static_cast<int>(std::min<long long>(static_cast<long long>(rect.Y) + std::max(rect.Height, 0), height));
    if (x1 <= x0 || y1 <= y0)
        return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// A copy from rect of a source of width × height to x, y of a target of
// targetWidth × targetHeight, cut so that both stay inside: the source
// rect and where it lands.
bool CutCopy(sPixelRect& rect, int& x, int& y, int width, int height, int targetWidth, int targetHeight)
{
    sPixelRect source = Inside(rect, width, height);
    x += source.X - rect.X;
    y += source.Y - rect.Y;
    sPixelRect target = Inside({x, y, source.Width, source.Height}, targetWidth, targetHeight);
    source.X += target.X - x;
    source.Y += target.Y - y;
    source.Width = target.Width;
    source.Height = target.Height;
    rect = source;
    x = target.X;
    y = target.Y;
    return rect.Width > 0 && rect.Height > 0;
}

uint32_t& PixelAt(sMovieBitmap& bitmap, int x, int y)
{
    return bitmap.Pixels[static_cast<size_t>(y) * bitmap.Width + x];
}

uint32_t PixelAt(const sMovieBitmap& bitmap, int x, int y)
{
    return bitmap.Pixels[static_cast<size_t>(y) * bitmap.Width + x];
}

// Gradient noise on a lattice: each lattice point has one of eight
// gradients by a permutation the seed shuffles; between points the
// gradients' dot products blend by a quintic fade. Values lie in -1..1.
class cGradientNoise {
public:
    explicit cGradientNoise(uint32_t seed)
    {
        // The engine's numbers are the same everywhere; a shuffle of our own
        // keeps the noise so (std::shuffle's order is the library's).
        std::mt19937 random(seed);
        for (int i = 0; i < 256; ++i)
            Permutation[i] = static_cast<uint8_t>(i);
        for (int i = 255; i > 0; --i)
            std::swap(Permutation[i], Permutation[random() % static_cast<uint32_t>(i + 1)]);
        for (int i = 0; i < 256; ++i)
            Permutation[256 + i] = Permutation[i];
    }

    // The noise at x, y; periodX and periodY (lattice cells, 0 for none)
    // make it repeat.
    double At(double x, double y, int periodX, int periodY) const
    {
        // The lattice repeats every 2^24 cells, however far the offsets take it.
        double fx = std::floor(x), fy = std::floor(y);
        int x0 = static_cast<int>(NumberToUint32(fx) & 0xFFFFFF), y0 = static_cast<int>(NumberToUint32(fy) & 0xFFFFFF);
        double dx = x - fx, dy = y - fy;
        int x1 = x0 + 1, y1 = y0 + 1;
        if (periodX > 0) {
            x0 %= periodX;
            x1 %= periodX;
        }
        if (periodY > 0) {
            y0 %= periodY;
            y1 %= periodY;
        }
        double u = Fade(dx), v = Fade(dy);
        double a = Lerp(u, Dot(Hash(x0, y0), dx, dy), Dot(Hash(x1, y0), dx - 1, dy));
        double b = Lerp(u, Dot(Hash(x0, y1), dx, dy - 1), Dot(Hash(x1, y1), dx - 1, dy - 1));
        return Lerp(v, a, b) * 1.4142;
    }

private:
    static double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
    static double Lerp(double t, double a, double b) { return a + t * (b - a); }
    int Hash(int x, int y) const { return Permutation[Permutation[x & 255] + (y & 255)]; }
    static double Dot(int hash, double x, double y)
    {
        static const double Gradients[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                               {0.7071, 0.7071}, {-0.7071, 0.7071}, {0.7071, -0.7071}, {-0.7071, -0.7071}};
        const double* g = Gradients[hash & 7];
        return g[0] * x + g[1] * y;
    }

    std::array<uint8_t, 512> Permutation;
};

}  // namespace

void FillRect(cScriptBitmap& bitmap, sPixelRect rect, uint32_t argb)
{
    rect = Inside(rect, bitmap.Width(), bitmap.Height());
    if (rect.Width == 0)
        return;
    sMovieBitmap& pixels = bitmap.Edit();
    for (int y = rect.Y; y < rect.Y + rect.Height; ++y)
        std::fill_n(&PixelAt(pixels, rect.X, y), rect.Width, bitmap.Kept(argb));
}

void CopyPixels(cScriptBitmap& target, const cScriptBitmap& source, sPixelRect rect, int x, int y, bool mergeAlpha,
                const sAlphaSource& alpha)
{
    const cScriptBitmap* mask = alpha.Bitmap;
    if (mask == &source && alpha.X == rect.X && alpha.Y == rect.Y)
        mask = nullptr;
    const int fromX = rect.X, fromY = rect.Y;
    if (!CutCopy(rect, x, y, source.Width(), source.Height(), target.Width(), target.Height()))
        return;
    const int maskX = alpha.X + (rect.X - fromX), maskY = alpha.Y + (rect.Y - fromY);
    // Read first: the bitmaps may be one. A pixel the alpha source does
    // not reach is copied as none.
    constexpr uint64_t NotCopied = uint64_t{1} << 32;
    std::vector<uint64_t> copied;
    copied.reserve(static_cast<size_t>(rect.Width) * rect.Height);
    for (int row = 0; row < rect.Height; ++row) {
        for (int column = 0; column < rect.Width; ++column) {
            uint32_t from = PixelAt(source.Read(), rect.X + column, rect.Y + row);
            if (!source.Transparent())
                from |= 0xFF000000;
            if (mask == nullptr) {
                copied.push_back(from);
                continue;
            }
            const long long mx = static_cast<long long>(maskX) + column, my = static_cast<long long>(maskY) + row;
            if (mx < 0 || my < 0 || mx >= mask->Width() || my >= mask->Height()) {
                copied.push_back(NotCopied);
                continue;
            }
            uint32_t cover = mask->Transparent() ? PixelAt(mask->Read(), static_cast<int>(mx), static_cast<int>(my)) >> 24 : 255;
            uint32_t own = from >> 24;
            uint32_t combined = cover == 255 ? own : source.Transparent() ? cover * own >> 8 : cover;
            copied.push_back((from & 0xFFFFFF) | combined << 24);
        }
    }
    const bool over = mergeAlpha || !target.Transparent();
    sMovieBitmap& pixels = target.Edit();
    size_t i = 0;
    for (int row = 0; row < rect.Height; ++row) {
        for (int column = 0; column < rect.Width; ++column, ++i) {
            if (copied[i] == NotCopied)
                continue;
            uint32_t& pixel = PixelAt(pixels, x + column, y + row);
            auto from = static_cast<uint32_t>(copied[i]);
            pixel = target.Kept(over ? StraightPixel(PixelOver(PremultipliedPixel(from), PremultipliedPixel(pixel))) : from);
        }
    }
}

void Scroll(cScriptBitmap& bitmap, int dx, int dy)
{
    sPixelRect whole{0, 0, bitmap.Width(), bitmap.Height()};
    int x = dx, y = dy;
    if (!CutCopy(whole, x, y, bitmap.Width(), bitmap.Height(), bitmap.Width(), bitmap.Height()))
        return;
    std::vector<uint32_t> before = bitmap.Read().Pixels;
    sMovieBitmap& pixels = bitmap.Edit();
    for (int row = 0; row < whole.Height; ++row)
        std::copy_n(&before[static_cast<size_t>(whole.Y + row) * pixels.Width + whole.X], whole.Width,
                    &PixelAt(pixels, x, y + row));
}

void ColorTransform(cScriptBitmap& bitmap, sPixelRect rect, const sColorMix& mix)
{
    rect = Inside(rect, bitmap.Width(), bitmap.Height());
    if (rect.Width == 0)
        return;
    sMovieBitmap& pixels = bitmap.Edit();
    for (int y = rect.Y; y < rect.Y + rect.Height; ++y)
        for (int x = rect.X; x < rect.X + rect.Width; ++x)
            if (uint32_t& pixel = PixelAt(pixels, x, y); pixel >> 24 != 0)
                pixel = bitmap.Kept(mix.Apply(pixel));
}

void Noise(cScriptBitmap& bitmap, int seed, int low, int high, unsigned channels, bool grey)
{
    if (bitmap.Disposed())
        return;
    low = std::clamp(low, 0, 255);
    high = std::clamp(high, low, 255);
    std::mt19937 random(static_cast<uint32_t>(seed));
    const uint32_t span = static_cast<uint32_t>(high - low + 1);
    auto value = [&random, low, span] { return low + static_cast<int>(random() % span); };
    sMovieBitmap& pixels = bitmap.Edit();
    for (uint32_t& pixel : pixels.Pixels) {
        uint32_t argb = 0xFF000000;
        if (grey) {
            uint32_t level = static_cast<uint32_t>(value());
            argb |= level << 16 | level << 8 | level;
        } else {
            const struct {
                unsigned Channel;
                int Shift;
            } colours[] = {{NoiseChannel::Red, 16}, {NoiseChannel::Green, 8}, {NoiseChannel::Blue, 0}};
            for (const auto& colour : colours)
                if (channels & colour.Channel)
                    argb |= static_cast<uint32_t>(value()) << colour.Shift;
        }
        if (channels & NoiseChannel::Alpha)
            argb = (argb & 0xFFFFFF) | static_cast<uint32_t>(value()) << 24;
        pixel = bitmap.Kept(argb);
    }
}

uint64_t PerlinNoise(cScriptBitmap& bitmap, const sPerlinNoise& noise)
{
    if (bitmap.Disposed())
        return 0;
    const int width = bitmap.Width(), height = bitmap.Height();
    const bool alpha = (noise.Channels & NoiseChannel::Alpha) != 0;
    // The noises painted a pixel: one for grey or one a colour channel, and alpha's.
    unsigned painted = alpha ? 1 : 0;
    if (noise.Grey)
        ++painted;
    else
        for (unsigned channel : {NoiseChannel::Red, NoiseChannel::Green, NoiseChannel::Blue})
            painted += (noise.Channels & channel) != 0;
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    const uint64_t perOctave = pixels * std::max(painted, 1u);
    int octaves = std::clamp(noise.Octaves, 0, static_cast<int>(std::min<uint64_t>(MaxNoiseSamples / perOctave, 16)));
    // One noise a channel: red, green, blue, alpha.
    std::vector<cGradientNoise> channels;
    for (uint32_t c = 0; c < 4; ++c)
        channels.emplace_back(static_cast<uint32_t>(noise.Seed) * 4 + c);
    struct sOctave {
        double ScaleX, ScaleY, OffsetX, OffsetY, Amplitude;
        int PeriodX, PeriodY;
    };
    std::vector<sOctave> levels;
    double baseX = std::isfinite(noise.BaseX) && noise.BaseX >= 1 ? noise.BaseX : 1;
    double baseY = std::isfinite(noise.BaseY) && noise.BaseY >= 1 ? noise.BaseY : 1;
    double amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        double frequency = static_cast<double>(1 << i);
        sOctave level{frequency / baseX, frequency / baseY, std::isfinite(noise.OffsetX[i]) ? noise.OffsetX[i] : 0,
                      std::isfinite(noise.OffsetY[i]) ? noise.OffsetY[i] : 0, amplitude, 0, 0};
        if (noise.Stitch) {
            level.PeriodX = std::max(1, static_cast<int>(std::lround(width * level.ScaleX)));
            level.PeriodY = std::max(1, static_cast<int>(std::lround(height * level.ScaleY)));
            level.ScaleX = level.PeriodX / static_cast<double>(width);
            level.ScaleY = level.PeriodY / static_cast<double>(height);
        }
        levels.push_back(level);
        total += amplitude;
        amplitude /= 2;
    }
    auto sample = [&](const cGradientNoise& channel, int x, int y) {
        double sum = 0;
        for (const sOctave& level : levels) {
            double value = channel.At((x + level.OffsetX) * level.ScaleX, (y + level.OffsetY) * level.ScaleY,
                                      level.PeriodX, level.PeriodY);
            sum += (noise.Fractal ? value : std::fabs(value)) * level.Amplitude;
        }
        double unit = total > 0 ? sum / total : 0;
        double level = noise.Fractal ? (unit + 1) / 2 : unit;
        return ClampToInteger<uint32_t>(level * 255 + 0.5, 0, 255);
    };
    sMovieBitmap& out = bitmap.Edit();
    ForEachRun(height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t argb = 0xFF000000;
                if (noise.Grey) {
                    uint32_t level = sample(channels[0], x, y);
                    argb |= level << 16 | level << 8 | level;
                } else {
                    if (noise.Channels & NoiseChannel::Red)
                        argb |= sample(channels[0], x, y) << 16;
                    if (noise.Channels & NoiseChannel::Green)
                        argb |= sample(channels[1], x, y) << 8;
                    if (noise.Channels & NoiseChannel::Blue)
                        argb |= sample(channels[2], x, y);
                }
                if (alpha)
                    argb = (argb & 0xFFFFFF) | sample(channels[3], x, y) << 24;
                PixelAt(out, x, y) = bitmap.Kept(argb);
            }
        }
    });
    return perOctave * static_cast<uint64_t>(octaves);
}

size_t Threshold(cScriptBitmap& target, const cScriptBitmap& source, sPixelRect rect, int x, int y,
                 eThresholdTest test, uint32_t threshold, uint32_t color, uint32_t mask, bool copySource)
{
    if (!CutCopy(rect, x, y, source.Width(), source.Height(), target.Width(), target.Height()))
        return 0;
    std::vector<uint32_t> from;
    for (int row = 0; row < rect.Height; ++row)
        for (int column = 0; column < rect.Width; ++column)
            from.push_back(PixelAt(source.Read(), rect.X + column, rect.Y + row));
    const uint32_t limit = threshold & mask;
    auto passes = [&](uint32_t value) {
        value &= mask;
        switch (test) {
        case eThresholdTest::Less: return value < limit;
        case eThresholdTest::LessOrEqual: return value <= limit;
        case eThresholdTest::Greater: return value > limit;
        case eThresholdTest::GreaterOrEqual: return value >= limit;
        case eThresholdTest::Equal: return value == limit;
        case eThresholdTest::NotEqual: return value != limit;
        }
        return false;
    };
    sMovieBitmap& pixels = target.Edit();
    size_t count = 0, i = 0;
    for (int row = 0; row < rect.Height; ++row) {
        for (int column = 0; column < rect.Width; ++column, ++i) {
            uint32_t& pixel = PixelAt(pixels, x + column, y + row);
            if (passes(from[i])) {
                pixel = target.Kept(color);
                ++count;
            } else if (copySource) {
                pixel = target.Kept(from[i]);
            }
        }
    }
    return count;
}

void ApplyBitmapFilter(cScriptBitmap& target, const cScriptBitmap& source, sPixelRect rect, int x, int y,
                       const sFilter& filter)
{
    if (!CutCopy(rect, x, y, source.Width(), source.Height(), target.Width(), target.Height()))
        return;
    std::vector<uint32_t> area;
    for (int row = 0; row < rect.Height; ++row)
        for (int column = 0; column < rect.Width; ++column)
            area.push_back(PremultipliedPixel(PixelAt(source.Read(), rect.X + column, rect.Y + row)));
    sFilterScratch scratch;
    ApplyFilter(filter, {area.data(), rect.Width, rect.Height, static_cast<size_t>(rect.Width)}, 1, scratch);
    sMovieBitmap& pixels = target.Edit();
    size_t i = 0;
    for (int row = 0; row < rect.Height; ++row)
        for (int column = 0; column < rect.Width; ++column, ++i)
            PixelAt(pixels, x + column, y + row) = target.Kept(StraightPixel(area[i]));
}

void DrawOnBitmap(cScriptBitmap& bitmap, const tDrawList& list, const sAffine& matrix, const sPixelRect* clip)
{
    sPixelRect changed = Inside(clip != nullptr ? *clip : sPixelRect{0, 0, bitmap.Width(), bitmap.Height()},
                                bitmap.Width(), bitmap.Height());
    if (changed.Width == 0)
        return;
    cFrameBuffer picture;
    if (bitmap.Disposed() || !picture.Resize(bitmap.Width(), bitmap.Height()))
        return;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            picture.Row(y)[x] = PremultipliedPixel(PixelAt(bitmap.Read(), x, y));
    sAffine stage = matrix;
    stage.A /= 20;
    stage.B /= 20;
    stage.C /= 20;
    stage.D /= 20;
    cFrameRenderer(1).RenderOver(list, stage, picture);
    sMovieBitmap& pixels = bitmap.Edit();
    for (int y = changed.Y; y < changed.Y + changed.Height; ++y)
        for (int x = changed.X; x < changed.X + changed.Width; ++x)
            PixelAt(pixels, x, y) = bitmap.Kept(StraightPixel(picture.Row(y)[x]));
}
