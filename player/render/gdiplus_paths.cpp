/*
 * Gathers contours into two parallel arrays, points in pixels and their types, and hands both to
 * GDI+ in one call that makes the path. The contours share the one path, so under the even-odd
 * rule a contour inside another cuts a hole. The check of transforms stands apart: making a path
 * does not call it, and coordinates out of range are bounded instead.
 */
#include "player/render/gdiplus_paths.h"

#include <algorithm>
#include <cmath>

namespace {

using Gdiplus::PointF;

// The points and point types of a path, as GdipCreatePath2 takes them.
class cPathPoints {
public:
    explicit cPathPoints(const sAffine& transform) : Transform(transform) {}

    void Add(const sContour& contour, ePathEnds ends)
    {
        if (contour.Segments.empty())
            return;
        Append(Pixels(contour.Start), Gdiplus::PathPointTypeStart);
        sPoint from = contour.Start;
        for (const sSegment& segment : contour.Segments) {
            if (segment.Curved) {
                // The cubic curve of a quadratic one: its inner points lie
                // two thirds of the way from each end to the control point.
                sPoint first = {from.X + 2 * (segment.Control.X - from.X) / 3,
                                from.Y + 2 * (segment.Control.Y - from.Y) / 3};
                // With the ends at 0 and 60 and the control point at 30, the inner points come to
                // 20 and 40.
                sPoint second = {segment.To.X + 2 * (segment.Control.X - segment.To.X) / 3,
                                 segment.To.Y + 2 * (segment.Control.Y - segment.To.Y) / 3};
                // GDI+ reads Bézier points in threes, starting from the point before them.
                Append(Pixels(first), Gdiplus::PathPointTypeBezier);
                Append(Pixels(second), Gdiplus::PathPointTypeBezier);
                Append(Pixels(segment.To), Gdiplus::PathPointTypeBezier);
            } else {
                Append(Pixels(segment.To), Gdiplus::PathPointTypeLine);
            }
            from = segment.To;
        }
        // Compared exactly and in twips, since distinct ends may fall together once bounded and
        // rounded to single precision. The flag belongs on the subpath's last point; in a stroke
        // it puts a join there instead of two caps.
        bool endsAtStart = from.X == contour.Start.X && from.Y == contour.Start.Y;
        if (ends == ePathEnds::Close || endsAtStart)
            Types.back() |= Gdiplus::PathPointTypeCloseSubpath;
    }

    tGpPath Path() const
    {
        Gdiplus::GpPath* path = nullptr;
        if (Points.empty() ||
            Gdip::GdipCreatePath2(Points.data(), Types.data(), static_cast<INT>(Points.size()),
                                  Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok)
            return nullptr;
        return tGpPath(path);
    }

private:
    // Not a number fails the comparison and so becomes -1e6, as minus infinity does; 2e6 becomes
    // 1e6.
    static Gdiplus::REAL Bounded(double pixels)
    {
        // Also takes what is not a number to a bound.
        if (!(pixels > -MaxPixelCoordinate))
            return static_cast<Gdiplus::REAL>(-MaxPixelCoordinate);
        return static_cast<Gdiplus::REAL>(std::min(pixels, MaxPixelCoordinate));
    }

    PointF Pixels(const sPoint& point) const
    {
        const sAffine& t = Transform;
        return PointF(Bounded(t.A * point.X + t.C * point.Y + t.Tx), Bounded(t.B * point.X + t.D * point.Y + t.Ty));
    }

    void Append(const PointF& point, BYTE type)
    {
        Points.push_back(point);
        Types.push_back(type);
    }

    // Held by reference, so the transform must outlive this object.
    const sAffine& Transform;
    std::vector<PointF> Points;
    std::vector<BYTE> Types;
};

}  // namespace

tGpPath MakePath(const std::vector<sContour>& contours, const sAffine& transform, ePathEnds ends)
{
    cPathPoints points(transform);
    for (const sContour& contour : contours)
        points.Add(contour, ends);
    return points.Path();
}

bool Drawable(const sAffine& transform)
{
    const double values[] = {transform.A, transform.B, transform.C, transform.D, transform.Tx, transform.Ty};
    if (!std::all_of(std::begin(values), std::end(values), [](double value) { return std::isfinite(value); }))
        return false;
    // Finite values can still overflow here. A mirroring transform has a negative determinant,
    // hence the absolute value; a scale of 0.05 both ways gives 0.0025.
    double determinant = transform.A * transform.D - transform.B * transform.C;
    return std::isfinite(determinant) && std::fabs(determinant) > MinAreaScale;
}
