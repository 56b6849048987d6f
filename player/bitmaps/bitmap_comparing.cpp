#include "player/bitmaps/bitmap_comparing.h"

#include <algorithm>

namespace {

// A kept colour as comparing reads it: its premultiplied channels (which
// keeping rounds down from) divided by the alpha to the nearest value.
uint32_t Compared(uint32_t kept)
{
    uint32_t alpha = kept >> 24;
    if (alpha == 0 || alpha == 255)
        return kept;
    uint32_t result = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t premultiplied = ((kept >> shift & 0xFF) * alpha + 254) / 255;
        result |= std::min<uint32_t>(255, (premultiplied * 510 + alpha) / (2 * alpha)) << shift;
    }
    return result;
}

uint32_t Difference(uint32_t keptLeft, uint32_t keptRight)
{
    uint32_t left = Compared(keptLeft), right = Compared(keptRight);
    if (left == right)
        return 0;
    if ((left & 0xFFFFFF) != (right & 0xFFFFFF)) {
        uint32_t result = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8)
            result |= (((left >> shift) - (right >> shift)) & 0xFF) << shift;
        return result;
    }
    uint32_t alpha = ((left >> 24) - (right >> 24)) & 0xFF;
    return alpha << 24 | 0xFFFFFF;
}

uint8_t AlphaAt(const cScriptBitmap& bitmap, int x, int y)
{
    return static_cast<uint8_t>(bitmap.Read().Pixels[static_cast<size_t>(y) * bitmap.Width() + x] >> 24);
}

}  // namespace

bool Differences(const cScriptBitmap& left, const cScriptBitmap& right, cScriptBitmap& differences)
{
    const auto& a = left.Read().Pixels;
    const auto& b = right.Read().Pixels;
    auto& out = differences.Edit().Pixels;
    bool different = false;
    for (size_t i = 0; i < a.size() && i < b.size() && i < out.size(); ++i) {
        out[i] = differences.Kept(Difference(a[i], b[i]));
        different = different || a[i] != b[i];
    }
    return different;
}

bool HitsArea(const cScriptBitmap& bitmap, int alpha, sPixelRect rect)
{
    long long left = std::max(0, rect.X), top = std::max(0, rect.Y);
    long long right = std::min<long long>(bitmap.Width(), static_cast<long long>(rect.X) + rect.Width);
    long long bottom = std::min<long long>(bitmap.Height(), static_cast<long long>(rect.Y) + rect.Height);
    for (long long y = top; y < bottom; ++y)
        for (long long x = left; x < right; ++x)
            if (AlphaAt(bitmap, static_cast<int>(x), static_cast<int>(y)) >= alpha)
                return true;
    return false;
}

bool HitsBitmap(const sPlacedBitmap& first, const sPlacedBitmap& second)
{
    // The overlap, in the first bitmap's pixels.
    long long dx = static_cast<long long>(second.X) - first.X, dy = static_cast<long long>(second.Y) - first.Y;
    long long left = std::max<long long>(0, dx), top = std::max<long long>(0, dy);
    long long right = std::min<long long>(first.Bitmap->Width(), dx + second.Bitmap->Width());
    long long bottom = std::min<long long>(first.Bitmap->Height(), dy + second.Bitmap->Height());
    for (long long y = top; y < bottom; ++y)
        for (long long x = left; x < right; ++x)
            if (AlphaAt(*first.Bitmap, static_cast<int>(x), static_cast<int>(y)) >= first.Alpha &&
                AlphaAt(*second.Bitmap, static_cast<int>(x - dx), static_cast<int>(y - dy)) >= second.Alpha)
                return true;
    return false;
}
