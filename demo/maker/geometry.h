#pragma once
// Outlines shared by the demo's movies and pictures: points around the
// origin, y downwards, in whatever unit the caller scales them to.
#include <vector>

constexpr double Pi = 3.14159265358979323846;

struct sVertex {
    double X = 0, Y = 0;
};

using tOutline = std::vector<sVertex>;

// A star with points tips on radius outer and notches on radius inner,
// the first tip straight up, going clockwise on the screen.
tOutline StarOutline(int points, double outer, double inner);

// A rectangle from its top left corner, clockwise on the screen.
tOutline BoxOutline(double left, double top, double width, double height);

// A regular polygon of corners corners on radius, clockwise on the screen.
tOutline CircleOutline(double radius, int corners);

// An ellipse of radii across and down, as a polygon like CircleOutline.
tOutline EllipseOutline(double across, double down, int corners);

// The demo's ship seen from above, nose up at (0, -1), about 2 units long
// and 1.5 wide, clockwise on the screen.
tOutline ShipOutline();

// outline scaled by scale, then moved by (x, y).
tOutline Placed(const tOutline& outline, double scale, double x, double y);
