/*
 * Stroke copies the line into Points without repeats, then emits a rectangle for each piece, a
 * wedge for each corner and, on an open line, its two caps. Each shape is built in the shared
 * Polygon and leaves through Add, which settles its turning before the sink sees it. Style, Sink,
 * Half and ArcStep are set by Stroke for the helpers, so none of these can run before it. Arcs go
 * through Fan, whose budget ArcPiecesLeft runs on across lines until NewFrame refills it.
 */
#include "player/render/line_stroker.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

void cLineStroker::Stroke(const sPolyline& line, const sStrokeStyle& style, cPolygonSink& sink)
{
    // Written as a negation so that a width that is not a number is refused too.
    if (!(style.Width > 0))
        return;
    Style = &style;
    Sink = &sink;
    Half = style.Width / 2;
    // The angle one piece of an arc may span.
    double cosine = std::max(0.0, 1 - ArcTolerance / std::max(Half, ArcTolerance));
    // A chord spanning angle a strays Half * (1 - cos(a / 2)) from the circle, solved here for a.
    // With Half 5 the cosine is 0.98 and the step about 0.4, so a half circle takes 8 pieces.
    ArcStep = std::clamp(2 * std::acos(cosine), Pi / 64, Pi / 4);

    // Repeated points must go: a piece without length has no direction, and Direction would divide
    // by zero.
    Points.clear();
    for (size_t i = 0; i < line.Count; ++i) {
        const sPoint& point = line.Points[i];
        if (Points.empty() || point.X != Points.back().X || point.Y != Points.back().Y)
            Points.push_back(point);
    }
    bool closed = line.Closed && !style.NoClose;
    // The piece back to the start is made by wrapping round, so a last point equal to the first
    // would give it no length.
    if (closed && Points.size() > 1 && Points.front().X == Points.back().X && Points.front().Y == Points.back().Y)
        Points.pop_back();
    if (Points.size() < 2) {
        if (!Points.empty())
            Dot(Points.front());
        return;
    }
    size_t count = Points.size();
    size_t pieces = closed ? count : count - 1;
    for (size_t i = 0; i < pieces; ++i)
        Piece(Points[i], Points[(i + 1) % count]);
    // A closed line has a corner at every point, an open one only between its ends: three points
    // give three joins closed, one open.
    for (size_t i = closed ? 0 : 1; i < (closed ? count : count - 1); ++i)
        Join(Points[(i + count - 1) % count], Points[i], Points[(i + 1) % count]);
    if (!closed) {
        // Both directions run from the neighbouring point to the end, so they point out of the
        // line as Cap expects.
        Cap(Points.front(), Direction(Points[1], Points[0]), style.StartCap);
        Cap(Points.back(), Direction(Points[count - 2], Points[count - 1]), style.EndCap);
    }
}

cLineStroker::sVector cLineStroker::Direction(const sPoint& from, const sPoint& to)
{
    double x = to.X - from.X, y = to.Y - from.Y, length = std::hypot(x, y);
    return {x / length, y / length};
}

sPoint cLineStroker::Offset(const sPoint& point, const sVector& direction, double distance)
{
    return {point.X + direction.X * distance, point.Y + direction.Y * distance};
}

// Hands the polygon made on, turned so that every polygon turns the same
// way; one without area is dropped.
void cLineStroker::Add()
{
    // The shoelace sum: twice the area, its sign telling which way the polygon turns. Overlapping
    // polygons of opposite turn would cancel under the non-zero rule and leave holes.
    double area = 0;
    for (size_t i = 0, j = Polygon.size() - 1; i < Polygon.size(); j = i++)
        area += Polygon[j].X * Polygon[i].Y - Polygon[i].X * Polygon[j].Y;
    if (!(std::fabs(area) > 1e-12))
        return;
    if (area < 0)
        std::reverse(Polygon.begin(), Polygon.end());
    Sink->AddPolygon(Polygon.data(), Polygon.size());
}

void cLineStroker::Piece(const sPoint& from, const sPoint& to)
{
    sVector normal = Normal(Direction(from, to));
    Polygon = {Offset(from, normal, Half), Offset(to, normal, Half), Offset(to, normal, -Half),
               Offset(from, normal, -Half)};
    Add();
}

// The fan around centre from angle start, turning by sweep.
void cLineStroker::Fan(const sPoint& centre, double start, double sweep)
{
    size_t steps = std::max<size_t>(1, static_cast<size_t>(std::ceil(std::fabs(sweep) / ArcStep)));
    // Once the frame's budget cannot cover the arc, it becomes one triangle. The min below keeps
    // the unsigned count from wrapping under zero.
    steps = steps <= ArcPiecesLeft ? steps : 1;
    ArcPiecesLeft -= std::min(steps, ArcPiecesLeft);
    Polygon.assign(1, centre);
    for (size_t i = 0; i <= steps; ++i) {
        double angle = start + sweep * static_cast<double>(i) / static_cast<double>(steps);
        Polygon.push_back({centre.X + Half * std::cos(angle), centre.Y + Half * std::sin(angle)});
    }
    Add();
}

// Fills the gap on the outer side of the corner at point between the pieces
// from before and to after.
void cLineStroker::Join(const sPoint& before, const sPoint& point, const sPoint& after)
{
    sVector in = Direction(before, point), out = Direction(point, after);
    double cross = in.X * out.Y - in.Y * out.X, dot = in.X * out.X + in.Y * out.Y;
    if (std::fabs(cross) < 1e-9 && dot > 0)
        return;
    // Normal points to the side a positive cross turns towards, so the gap is opposite. Going (1,
    // 0) then (0, 1), cross is 1 and first becomes (0, -1).
    double side = cross > 0 ? -1 : 1;
    sVector first = Normal(in), second = Normal(out);
    first = {first.X * side, first.Y * side};
    second = {second.X * side, second.Y * side};
    if (Style->Join == eLineJoin::Round || std::fabs(cross) < 1e-9) {
        double start = std::atan2(first.Y, first.X);
        double sweep = std::atan2(second.Y, second.X) - start;
        // Brings the difference of two angles back within half a turn, so that the fan takes the
        // short way round.
        if (sweep > Pi)
            sweep -= 2 * Pi;
        if (sweep < -Pi)
            sweep += 2 * Pi;
        if (std::fabs(cross) < 1e-9)
            sweep = Pi;  // turning right back: a half circle
        Fan(point, start, sweep);
        return;
    }
    Polygon = {point, Offset(point, first, Half)};
    if (Style->Join == eLineJoin::Miter) {
        // The sum of the two unit normals is 2 * cos(half the turn) long, hence reach. A right
        // angle gives 2 / 1.414 = 1.414, within a limit of 3; past the limit no tip is added and
        // the wedge stays a bevel.
        sVector bisector = {first.X + second.X, first.Y + second.Y};
        double length = std::hypot(bisector.X, bisector.Y);
        // The miter's tip lies 1 / cos(half the turn) half widths away.
        double reach = length > 0 ? 2 / length : Style->MiterLimit + 1;
        if (reach <= Style->MiterLimit)
            Polygon.push_back(Offset(point, {bisector.X / length, bisector.Y / length}, Half * reach));
    }
    Polygon.push_back(Offset(point, second, Half));
    Add();
}

// The cap at end, the line leaving it in direction outwards.
void cLineStroker::Cap(const sPoint& end, const sVector& outwards, eLineCap cap)
{
    sVector normal = Normal(outwards);
    if (cap == eLineCap::Round) {
        // Sweeping back half a turn from the normal passes through outwards, so the arc bulges
        // away from the line.
        Fan(end, std::atan2(normal.Y, normal.X), -Pi);
    } else if (cap == eLineCap::Square) {
        sPoint tip = Offset(end, outwards, Half);
        Polygon = {Offset(end, normal, Half), Offset(tip, normal, Half), Offset(tip, normal, -Half),
                   Offset(end, normal, -Half)};
        Add();
    }
}

// A line that does not go anywhere: a dot shaped by its start cap.
void cLineStroker::Dot(const sPoint& point)
{
    if (Style->StartCap == eLineCap::Round) {
        Fan(point, 0, 2 * Pi);
    } else if (Style->StartCap == eLineCap::Square) {
        // With no direction to follow, the square lies along the axes.
        Polygon = {{point.X - Half, point.Y - Half},
                   {point.X + Half, point.Y - Half},
                   {point.X + Half, point.Y + Half},
                   {point.X - Half, point.Y + Half}};
        Add();
    }
}
