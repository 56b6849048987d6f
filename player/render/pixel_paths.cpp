#include "player/render/pixel_paths.h"

#include <algorithm>
#include <cmath>

namespace {

double Bounded(double pixels)
{
    // Also takes what is not a number to a bound.
    if (!(pixels > -MaxPixelCoordinate))
        return -MaxPixelCoordinate;
    return std::min(pixels, MaxPixelCoordinate);
}

sPoint Pixels(const sAffine& t, const sPoint& point)
{
    return {Bounded(t.A * point.X + t.C * point.Y + t.Tx), Bounded(t.B * point.X + t.D * point.Y + t.Ty)};
}

// The number of straight pieces for the quadratic curve from, control, to
// (in pixels): a piece of parameter length h strays from the curve by at
// most |from - 2 control + to| h² / 4.
int CurvePieces(const sPoint& from, const sPoint& control, const sPoint& to)
{
    // The second difference of the three points, zero for a control point halfway between the
    // ends.
    double bendX = from.X - 2 * control.X + to.X, bendY = from.Y - 2 * control.Y + to.Y;
    double bend = std::sqrt(bendX * bendX + bendY * bendY);
    // With n pieces h is 1 / n, so n is the root of bend / (4 * tolerance). From (0, 0) by (20,
    // 20) to (40, 0) the bend is 40 pixels, giving 10 pieces.
    double pieces = std::ceil(std::sqrt(bend / (4 * CurveTolerance)));
    return static_cast<int>(std::clamp(pieces, 1.0, static_cast<double>(MaxCurvePieces)));
}

}  // namespace

bool Drawable(const sAffine& transform)
{
    const double values[] = {transform.A, transform.B, transform.C, transform.D, transform.Tx, transform.Ty};
    if (!std::all_of(std::begin(values), std::end(values), [](double value) { return std::isfinite(value); }))
        return false;
    double determinant = transform.A * transform.D - transform.B * transform.C;
    // Finite values can still overflow when multiplied, so the determinant is tested again.
    return std::isfinite(determinant) && std::fabs(determinant) > MinAreaScale;
}

double RasterWork(const std::vector<sContour>& contours, const sAffine& transform, double widen, double limit,
                  double stop)
{
    auto reach = [](const sPoint& from, const sPoint& to) { return std::fabs(to.X - from.X) + std::fabs(to.Y - from.Y); };
    double work = 0;
    for (const sContour& contour : contours) {
        sPoint from = Pixels(transform, contour.Start);
        for (const sSegment& segment : contour.Segments) {
            sPoint to = Pixels(transform, segment.To);
            double pixels = segment.Curved ? reach(from, Pixels(transform, segment.Control)) +
                                                 reach(Pixels(transform, segment.Control), to)
                                           : reach(from, to);
            work += std::min(1 + pixels + widen, limit);
            if (work > stop)
                return work;
            from = to;
        }
    }
    return work;
}

double LineWidth(const sLineStyle& style, const sAffine& transform, const sAffine& stage)
{
    bool keepsWidth = style.NoHorizontalScale || style.NoVerticalScale;
    const sAffine& scaling = keepsWidth ? stage : transform;
    double scale = std::sqrt(std::fabs(scaling.A * scaling.D - scaling.B * scaling.C));
    return std::clamp(style.Width * scale, 1.0, MaxLineWidth);
}

void cPolylines::Clear()
{
    Points.clear();
    Ends.clear();
    Closes.clear();
}

void cPolylines::Begin(const sPoint& start)
{
    // Clear leaves the old extremes in place, so the first point after it has to replace them.
    if (Points.empty())
        Highest = Lowest = start.Y;
    Add(start);
}

void cPolylines::Add(const sPoint& point)
{
    Points.push_back(point);
    Highest = std::min(Highest, point.Y);
    Lowest = std::max(Lowest, point.Y);
}

void cPolylines::End(bool closed)
{
    Ends.push_back(Points.size());
    Closes.push_back(closed);
}

sPolyline cPolylines::operator[](size_t line) const
{
    size_t begin = line == 0 ? 0 : Ends[line - 1];
    return {Points.data() + begin, Ends[line] - begin, Closes[line]};
}

void Flatten(const std::vector<sContour>& contours, const sAffine& transform, bool close, cPolylines& out)
{
    for (const sContour& contour : contours) {
        if (contour.Segments.empty())
            continue;
        sPoint from = Pixels(transform, contour.Start);
        out.Begin(from);
        for (const sSegment& segment : contour.Segments) {
            sPoint to = Pixels(transform, segment.To);
            if (segment.Curved) {
                sPoint control = Pixels(transform, segment.Control);
                int pieces = CurvePieces(from, control, to);
                // Only the inner points are computed; the curve's end is added below exactly as
                // transformed, so the next segment starts on it.
                for (int i = 1; i < pieces; ++i) {
                    double t = static_cast<double>(i) / pieces, u = 1 - t;
                    out.Add({u * u * from.X + 2 * u * t * control.X + t * t * to.X,
                             u * u * from.Y + 2 * u * t * control.Y + t * t * to.Y});
                }
            }
            out.Add(to);
            from = to;
        }
        // Compared before the transform, since bounding can move different far-off points onto
        // each other.
        bool endsAtStart = contour.Segments.back().To.X == contour.Start.X &&
                           contour.Segments.back().To.Y == contour.Start.Y;
        out.End(close || endsAtStart);
    }
}

bool ReachRows(const cPolylines& lines, double margin, int top, int bottom)
{
    // The count is tested first because an empty set still carries extremes from earlier points.
    return lines.Count() > 0 && lines.Bottom() + margin >= top && lines.Top() - margin < bottom;
}
