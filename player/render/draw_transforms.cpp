/*
 * The arithmetic for placing and tinting what is drawn: affine matrices, colour transforms and
 * bounding boxes, all in doubles. Then composes from the inside out, the object's own transform
 * first and its parent's after it, so a walk down the clip tree can carry one combined value.
 * Boxes grow point by point from an empty state.
 */
#include "player/render/draw_transforms.h"

#include <algorithm>
#include <cmath>

sAffine sAffine::From(const sMatrix& matrix)
{
    return {matrix.ScaleX, matrix.Skew0, matrix.Skew1, matrix.ScaleY, static_cast<double>(matrix.TranslateX),
            static_cast<double>(matrix.TranslateY)};
}

sAffine sAffine::Then(const sAffine& outer) const
{
    // Order matters: a move by 10 followed by a scale of 2 gives Tx = 20, the reverse gives 10.
    const sAffine& o = outer;
    sAffine result;
    result.A = o.A * A + o.C * B;
    result.B = o.B * A + o.D * B;
    result.C = o.A * C + o.C * D;
    result.D = o.B * C + o.D * D;
    result.Tx = o.A * Tx + o.C * Ty + o.Tx;
    result.Ty = o.B * Tx + o.D * Ty + o.Ty;
    return result;
}

bool sAffine::operator==(const sAffine& other) const
{
    return A == other.A && B == other.B && C == other.C && D == other.D && Tx == other.Tx && Ty == other.Ty;
}

sColorMix sColorMix::From(const sColorTransform& transform)
{
    sColorMix mix;
    for (int channel = 0; channel < 4; ++channel) {
        // Multipliers are in 256ths, so 128 halves a channel; the added part stays in channel
        // units.
        mix.Multiply[channel] = transform.Multiply[channel] / 256.0;
        mix.Add[channel] = transform.Add[channel];
    }
    return mix;
}

sColorMix sColorMix::Then(const sColorMix& outer) const
{
    sColorMix mix;
    for (int channel = 0; channel < 4; ++channel) {
        mix.Multiply[channel] = Multiply[channel] * outer.Multiply[channel];
        // The outer multiplier scales the inner offset too: 20 followed by a multiplier of 0.5 and
        // an offset of 10 gives 20.
        mix.Add[channel] = Add[channel] * outer.Multiply[channel] + outer.Add[channel];
    }
    return mix;
}

uint32_t sColorMix::Apply(uint32_t argb) const
{
    static const int Shifts[4] = {16, 8, 0, 24};  // red, green, blue, alpha
    uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        double value = ((argb >> Shifts[channel]) & 0xFF) * Multiply[channel] + Add[channel];
        // Also takes what is not a number to 0.
        double clamped = value > 0 ? std::min(value, 255.0) : 0.0;
        result |= static_cast<uint32_t>(std::lround(clamped)) << Shifts[channel];
    }
    return result;
}

bool sColorMix::operator==(const sColorMix& other) const
{
    return std::equal(Multiply, Multiply + 4, other.Multiply) && std::equal(Add, Add + 4, other.Add);
}

bool Inverted(const sAffine& m, sAffine& inverse)
{
    // Resets the result before m is read, so the two must not be the same object. On failure the
    // caller is left with a default matrix.
    inverse = sAffine();
    double determinant = m.A * m.D - m.B * m.C;
    if (determinant == 0 || !std::isfinite(determinant))
        return false;
    inverse.A = m.D / determinant;
    inverse.B = -m.B / determinant;
    inverse.C = -m.C / determinant;
    inverse.D = m.A / determinant;
    // Undoes the move after the scale: scale 2 and Tx 10 invert to 0.5 and -5, which takes 16 back
    // to 3.
    inverse.Tx = -(inverse.A * m.Tx + inverse.C * m.Ty);
    inverse.Ty = -(inverse.B * m.Tx + inverse.D * m.Ty);
    return true;
}

void Transform(const sAffine& m, double& x, double& y)
{
    // Held back in a temporary because y still needs the old x.
    double tx = m.A * x + m.C * y + m.Tx;
    y = m.B * x + m.D * y + m.Ty;
    x = tx;
}

void sBounds::Add(double x, double y)
{
    // The first point replaces the limits; merging with their initial values could stretch the box
    // to a point never added.
    if (Empty) {
        XMin = XMax = x;
        YMin = YMax = y;
        Empty = false;
        return;
    }
    XMin = std::min(XMin, x);
    XMax = std::max(XMax, x);
    YMin = std::min(YMin, y);
    YMax = std::max(YMax, y);
}

void sBounds::AddRect(double xMin, double yMin, double xMax, double yMax, const sAffine& matrix)
{
    // All four corners are needed, as a turn can make any of them the outermost.
    for (double x : {xMin, xMax}) {
        for (double y : {yMin, yMax}) {
            double px = x, py = y;
            Transform(matrix, px, py);
            Add(px, py);
        }
    }
}

bool sBounds::Contains(double x, double y) const
{
    return !Empty && x >= XMin && x <= XMax && y >= YMin && y <= YMax;
}

bool sBounds::Meets(const sBounds& other) const
{
    // Boxes that merely touch at an edge count as meeting.
    return !Empty && !other.Empty && XMin <= other.XMax && other.XMin <= XMax && YMin <= other.YMax &&
           other.YMin <= YMax;
}
