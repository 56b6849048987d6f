#include "player/render/scaling_grid.h"

#include <algorithm>
#include <cmath>

#include "player/actions/integer_conversions.h"

double sGridAxis::Map(double v) const
{
    double before = GridLow - Low, after = High - GridHigh;
    // For a span of 0 to 100, lines at 10 and 90 and scale 2, shown is 200 and middle 180. Then 5
    // maps to 5, 50 to 10 + 40 / 80 * 180 = 100, and 95 to 195.
    double shown = (High - Low) * Scale, middle = shown - before - after;
    // Scaled below the fixed parts' size, the whole scales.
    if (middle < 0 || GridHigh <= GridLow)
        return v * Scale;
    double start = Low * Scale;
    if (v <= GridLow)
        return start + (v - Low);
    if (v >= GridHigh)
        return start + shown - (High - v);
    return start + before + (v - GridLow) / (GridHigh - GridLow) * middle;
}

bool GridMappingOf(const sTwipsRect& grid, const sBounds& extent, const sAffine& matrix, sGridMapping& mapping)
{
    // Mirrored placements are refused as well, and the negated tests also catch scales that are
    // not numbers.
    if (matrix.B != 0 || matrix.C != 0 || !(matrix.A > 0) || !(matrix.D > 0) || (matrix.A == 1 && matrix.D == 1))
        return false;
    if (extent.Empty || !(extent.XMin < extent.XMax) || !(extent.YMin < extent.YMax))
        return false;
    // Grid lines outside the shapes are moved to their edge, so that neither fixed part gets a
    // negative size.
    mapping.X = {extent.XMin, std::clamp<double>(grid.XMin, extent.XMin, extent.XMax),
                 std::clamp<double>(grid.XMax, extent.XMin, extent.XMax), extent.XMax, matrix.A};
    mapping.Y = {extent.YMin, std::clamp<double>(grid.YMin, extent.YMin, extent.YMax),
                 std::clamp<double>(grid.YMax, extent.YMin, extent.YMax), extent.YMax, matrix.D};
    return true;
}

namespace {

sPoint Mapped(const sPoint& point, const sAffine& inner, const sGridMapping& mapping)
{
    double x = point.X, y = point.Y;
    Transform(inner, x, y);
    return {mapping.X.Map(x), mapping.Y.Map(y)};
}

int32_t Twips(double value)
{
    // A coordinate that overflowed to an infinity reaches the limit; NaN makes 0.
    constexpr double Limit = 1e9;
    return ClampToInteger<int32_t>(std::clamp(std::round(value), -Limit, Limit));
}

}  // namespace

sShape GridScaled(const sShape& shape, const sAffine& inner, const sGridMapping& mapping)
{
    sShape scaled = shape;
    for (sShapeEdge& edge : scaled.Edges) {
        edge.From = Mapped(edge.From, inner, mapping);
        // A curve crossing a grid line stays a single curve through its mapped control point.
        edge.Control = Mapped(edge.Control, inner, mapping);
        edge.To = Mapped(edge.To, inner, mapping);
    }
    for (sTwipsRect* bounds : {&scaled.Bounds, &scaled.EdgeBounds}) {
        sPoint low = Mapped({double(bounds->XMin), double(bounds->YMin)}, inner, mapping);
        sPoint high = Mapped({double(bounds->XMax), double(bounds->YMax)}, inner, mapping);
        *bounds = {Twips(std::min(low.X, high.X)), Twips(std::max(low.X, high.X)), Twips(std::min(low.Y, high.Y)),
                   Twips(std::max(low.Y, high.Y))};
    }
    // Gradients and bitmaps stretch with the whole.
    sAffine stretch = inner;
    // A, C and Tx make up x and take its scale; B, D and Ty do the same for y.
    stretch.A *= mapping.X.Scale;
    stretch.C *= mapping.X.Scale;
    stretch.Tx *= mapping.X.Scale;
    stretch.B *= mapping.Y.Scale;
    stretch.D *= mapping.Y.Scale;
    stretch.Ty *= mapping.Y.Scale;
    for (sFillStyle& fill : scaled.Fills) {
        sAffine moved = sAffine::From(fill.Matrix).Then(stretch);
        fill.Matrix = {moved.A, moved.B, moved.C, moved.D, Twips(moved.Tx), Twips(moved.Ty)};
    }
    return scaled;
}
