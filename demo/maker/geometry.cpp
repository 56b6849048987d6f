#include "demo/maker/geometry.h"

#include <cmath>

namespace {

// The point at radius and angle (degrees clockwise from straight up).
sVertex AtAngle(double radius, double degrees)
{
    double radians = degrees * Pi / 180;
    return {radius * std::sin(radians), -radius * std::cos(radians)};
}

}  // namespace

tOutline StarOutline(int points, double outer, double inner)
{
    tOutline outline;
    for (int corner = 0; corner < 2 * points; ++corner)
        outline.push_back(AtAngle(corner % 2 == 0 ? outer : inner, corner * 180.0 / points));
    return outline;
}

tOutline BoxOutline(double left, double top, double width, double height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

tOutline CircleOutline(double radius, int corners)
{
    tOutline outline;
    for (int corner = 0; corner < corners; ++corner)
        outline.push_back(AtAngle(radius, corner * 360.0 / corners));
    return outline;
}

tOutline EllipseOutline(double across, double down, int corners)
{
    tOutline outline;
    for (const sVertex& point : CircleOutline(1, corners))
        outline.push_back({point.X * across, point.Y * down});
    return outline;
}

tOutline ShipOutline()
{
    return {{0, -1},      {0.3, -0.25}, {0.75, 0.55}, {0.7, 0.85}, {0.3, 0.6},
            {0, 0.75},    {-0.3, 0.6},  {-0.7, 0.85}, {-0.75, 0.55}, {-0.3, -0.25}};
}

tOutline Placed(const tOutline& outline, double scale, double x, double y)
{
    tOutline placed;
    for (const sVertex& vertex : outline)
        placed.push_back({vertex.X * scale + x, vertex.Y * scale + y});
    return placed;
}
