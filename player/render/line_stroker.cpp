#include "player/render/line_stroker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct sVector {
    double X, Y;
};

sPoint Offset(const sPoint& point, const sVector& direction, double distance)
{
    return {point.X + direction.X * distance, point.Y + direction.Y * distance};
}

class cStroker {
public:
    cStroker(const sStrokeStyle& style, cPolygonSink& sink) : Style(style), Sink(sink), Half(style.Width / 2)
    {
        // The angle one piece of an arc may span.
        double cosine = std::max(0.0, 1 - ArcTolerance / std::max(Half, ArcTolerance));
        ArcStep = std::clamp(2 * std::acos(cosine), Pi / 64, Pi / 4);
    }

    void Stroke(const sPolyline& line)
    {
        std::vector<sPoint> points;
        for (const sPoint& point : line.Points)
            if (points.empty() || point.X != points.back().X || point.Y != points.back().Y)
                points.push_back(point);
        bool closed = line.Closed && !Style.NoClose;
        if (closed && points.size() > 1 && points.front().X == points.back().X &&
            points.front().Y == points.back().Y)
            points.pop_back();
        if (points.size() < 2) {
            if (!points.empty())
                Dot(points.front());
            return;
        }
        size_t count = points.size();
        size_t pieces = closed ? count : count - 1;
        for (size_t i = 0; i < pieces; ++i)
            Piece(points[i], points[(i + 1) % count]);
        for (size_t i = closed ? 0 : 1; i < (closed ? count : count - 1); ++i)
            Join(points[(i + count - 1) % count], points[i], points[(i + 1) % count]);
        if (!closed) {
            Cap(points.front(), Direction(points[1], points[0]), Style.StartCap);
            Cap(points.back(), Direction(points[count - 2], points[count - 1]), Style.EndCap);
        }
    }

private:
    static sVector Direction(const sPoint& from, const sPoint& to)
    {
        double x = to.X - from.X, y = to.Y - from.Y, length = std::hypot(x, y);
        return {x / length, y / length};
    }

    static sVector Normal(const sVector& direction) { return {-direction.Y, direction.X}; }

    // Hands a convex polygon on, turned so that every polygon turns the same
    // way; one without area is dropped.
    void Add(std::vector<sPoint>& polygon)
    {
        double area = 0;
        for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
            area += polygon[j].X * polygon[i].Y - polygon[i].X * polygon[j].Y;
        if (!(std::fabs(area) > 1e-12))
            return;
        if (area < 0)
            std::reverse(polygon.begin(), polygon.end());
        Sink.AddPolygon(polygon.data(), polygon.size());
    }

    void Piece(const sPoint& from, const sPoint& to)
    {
        sVector normal = Normal(Direction(from, to));
        std::vector<sPoint> quad = {Offset(from, normal, Half), Offset(to, normal, Half), Offset(to, normal, -Half),
                                    Offset(from, normal, -Half)};
        Add(quad);
    }

    // The fan around centre from angle start, turning by sweep.
    void Fan(const sPoint& centre, double start, double sweep)
    {
        int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / ArcStep)));
        std::vector<sPoint> fan = {centre};
        for (int i = 0; i <= steps; ++i) {
            double angle = start + sweep * i / steps;
            fan.push_back({centre.X + Half * std::cos(angle), centre.Y + Half * std::sin(angle)});
        }
        Add(fan);
    }

    // Fills the gap on the outer side of the corner at point between the
    // pieces from before and to after.
    void Join(const sPoint& before, const sPoint& point, const sPoint& after)
    {
        sVector in = Direction(before, point), out = Direction(point, after);
        double cross = in.X * out.Y - in.Y * out.X, dot = in.X * out.X + in.Y * out.Y;
        if (std::fabs(cross) < 1e-9 && dot > 0)
            return;
        double side = cross > 0 ? -1 : 1;
        sVector first = Normal(in), second = Normal(out);
        first = {first.X * side, first.Y * side};
        second = {second.X * side, second.Y * side};
        sPoint a = Offset(point, first, Half), b = Offset(point, second, Half);
        if (Style.Join == eLineJoin::Round || std::fabs(cross) < 1e-9) {
            double start = std::atan2(first.Y, first.X);
            double sweep = std::atan2(second.Y, second.X) - start;
            if (sweep > Pi)
                sweep -= 2 * Pi;
            if (sweep < -Pi)
                sweep += 2 * Pi;
            if (std::fabs(cross) < 1e-9)
                sweep = Pi;  // turning right back: a half circle
            Fan(point, start, sweep);
            return;
        }
        std::vector<sPoint> wedge = {point, a};
        if (Style.Join == eLineJoin::Miter) {
            sVector bisector = {first.X + second.X, first.Y + second.Y};
            double length = std::hypot(bisector.X, bisector.Y);
            // The miter's tip lies 1 / cos(half the turn) half widths away.
            double reach = length > 0 ? 2 / length : Style.MiterLimit + 1;
            if (reach <= Style.MiterLimit)
                wedge.push_back(Offset(point, {bisector.X / length, bisector.Y / length}, Half * reach));
        }
        wedge.push_back(b);
        Add(wedge);
    }

    // The cap at end, the line leaving it in direction outwards.
    void Cap(const sPoint& end, const sVector& outwards, eLineCap cap)
    {
        sVector normal = Normal(outwards);
        if (cap == eLineCap::Round) {
            Fan(end, std::atan2(normal.Y, normal.X), -Pi);
        } else if (cap == eLineCap::Square) {
            sPoint tip = Offset(end, outwards, Half);
            std::vector<sPoint> square = {Offset(end, normal, Half), Offset(tip, normal, Half),
                                          Offset(tip, normal, -Half), Offset(end, normal, -Half)};
            Add(square);
        }
    }

    // A line that does not go anywhere: a dot shaped by its start cap.
    void Dot(const sPoint& point)
    {
        if (Style.StartCap == eLineCap::Round) {
            Fan(point, 0, 2 * Pi);
        } else if (Style.StartCap == eLineCap::Square) {
            std::vector<sPoint> square = {{point.X - Half, point.Y - Half},
                                          {point.X + Half, point.Y - Half},
                                          {point.X + Half, point.Y + Half},
                                          {point.X - Half, point.Y + Half}};
            Add(square);
        }
    }

    const sStrokeStyle& Style;
    cPolygonSink& Sink;
    const double Half;
    double ArcStep;
};

}  // namespace

void StrokePolyline(const sPolyline& line, const sStrokeStyle& style, cPolygonSink& sink)
{
    if (!(style.Width > 0))
        return;
    cStroker(style, sink).Stroke(line);
}
