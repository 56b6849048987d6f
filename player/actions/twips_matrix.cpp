#include "player/actions/twips_matrix.h"

#include "player/actions/integer_conversions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

int32_t RoundTwips(float value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483648.0f || value < -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::nearbyint(value));
}

int32_t PixelsToTwips(double pixels)
{
    return NumberToInt32(std::round(pixels * TwipsPerPixel));
}

namespace {

// The sum of 32-bit twips as the reference adds them: wrapping around.
int32_t Wrapped(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

sTwipsMatrix sTwipsMatrix::From(const sMatrix& matrix)
{
    // Scales and skews set by scripts are kept as the file's 16.16 fixed
    // point numbers are.
    auto fixed = [](double part) { return static_cast<float>(std::round(part * 65536.0) / 65536.0); };
    return {fixed(matrix.ScaleX), fixed(matrix.Skew0), fixed(matrix.Skew1), fixed(matrix.ScaleY), matrix.TranslateX,
            matrix.TranslateY};
}

sTwipsMatrix sTwipsMatrix::Then(const sTwipsMatrix& outer) const
{
    const sTwipsMatrix& o = outer;
    sTwipsMatrix result;
    result.A = o.A * A + o.C * B;
    result.B = o.B * A + o.D * B;
    result.C = o.A * C + o.C * D;
    result.D = o.B * C + o.D * D;
    auto tx = static_cast<float>(Tx), ty = static_cast<float>(Ty);
    result.Tx = Wrapped(RoundTwips(o.A * tx + o.C * ty), o.Tx);
    result.Ty = Wrapped(RoundTwips(o.B * tx + o.D * ty), o.Ty);
    return result;
}

void sTwipsMatrix::Apply(int32_t& x, int32_t& y) const
{
    auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    x = Wrapped(RoundTwips(A * fx + C * fy), Tx);
    y = Wrapped(RoundTwips(B * fx + D * fy), Ty);
}

bool sTwipsMatrix::Inverted(sTwipsMatrix& inverse) const
{
    float determinant = A * D - B * C;
    if (!(std::fabs(determinant) > FLT_EPSILON))
        return false;
    auto tx = static_cast<float>(Tx), ty = static_cast<float>(Ty);
    sTwipsMatrix result;
    result.A = D / determinant;
    result.B = B / -determinant;
    result.C = C / -determinant;
    result.D = A / determinant;
    result.Tx = RoundTwips((D * tx - C * ty) / -determinant);
    result.Ty = RoundTwips((B * tx - A * ty) / determinant);
    inverse = result;
    return true;
}

void sTwipsBounds::Add(const sTwipsRect& rect, const sTwipsMatrix& matrix)
{
    AddCorners(rect, {&matrix});
}

void sTwipsBounds::Add(const sTwipsRect& rect, const sTwipsMatrix& matrix, const sTwipsMatrix& then)
{
    AddCorners(rect, {&matrix, &then});
}

void sTwipsBounds::AddCorners(const sTwipsRect& rect, std::initializer_list<const sTwipsMatrix*> matrices)
{
    for (int32_t x : {rect.XMin, rect.XMax}) {
        for (int32_t y : {rect.YMin, rect.YMax}) {
            int32_t px = x, py = y;
            for (const sTwipsMatrix* matrix : matrices)
                matrix->Apply(px, py);
            Add(sTwipsBounds{{px, px, py, py}, false});
        }
    }
}

void sTwipsBounds::Add(const sTwipsBounds& other)
{
    if (other.Empty)
        return;
    if (Empty) {
        *this = other;
        return;
    }
    Rect.XMin = std::min(Rect.XMin, other.Rect.XMin);
    Rect.XMax = std::max(Rect.XMax, other.Rect.XMax);
    Rect.YMin = std::min(Rect.YMin, other.Rect.YMin);
    Rect.YMax = std::max(Rect.YMax, other.Rect.YMax);
}

bool sTwipsBounds::Contains(double x, double y) const
{
    return !Empty && x >= Rect.XMin && x <= Rect.XMax && y >= Rect.YMin && y <= Rect.YMax;
}

bool sTwipsBounds::Meets(const sTwipsBounds& other) const
{
    return !Empty && !other.Empty && Rect.XMin <= other.Rect.XMax && other.Rect.XMin <= Rect.XMax &&
           Rect.YMin <= other.Rect.YMax && other.Rect.YMin <= Rect.YMax;
}
