#pragma once
// The shapes the drawing benchmarks draw: stars of EdgesPerShape edges,
// 30 to 90 pixels across, solid fills with alpha.
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "movie_writer/display_writer.h"
#include "movie_writer/shape_writer.h"

constexpr int EdgesPerShape = 20;
constexpr double MinRadius = 15 * 20, MaxRadius = 45 * 20;

// Adds to builder a star of EdgesPerShape edges around the origin,
// radius twips across, filled with fill and outlined with line (style
// numbers, 0 for none): its points on two radii by turns, every second
// edge a curve bulging outwards. Adds its area in square pixels (taken as
// the polygon of its points) to area.
inline void AddStar(cShapeBuilder& star, double radius, uint32_t fill, uint32_t line, double& area)
{
    star.Style(0, fill, line);
    const double step = 2 * 3.14159265358979323846 / EdgesPerShape;
    auto point = [&](int i, double scale, double offset, int32_t& x, int32_t& y) {
        double angle = (i + offset) * step, reach = radius * (i % 2 == 0 ? 1.0 : 0.8) * scale;
        x = static_cast<int32_t>(std::lround(reach * std::cos(angle)));
        y = static_cast<int32_t>(std::lround(reach * std::sin(angle)));
    };
    int32_t x0, y0;
    point(0, 1, 0, x0, y0);
    star.MoveTo(x0, y0);
    int32_t previousX = x0, previousY = y0;
    for (int i = 1; i <= EdgesPerShape; ++i) {
        int32_t x, y;
        point(i % EdgesPerShape, 1, 0, x, y);
        if (i % 2 == 0) {
            int32_t controlX, controlY;
            point(i - 1, 1.2, 0.5, controlX, controlY);
            star.CurveTo(controlX, controlY, x, y);
        } else {
            star.LineTo(x, y);
        }
        area += (static_cast<double>(previousX) * y - static_cast<double>(x) * previousY) / 2 / (20.0 * 20.0);
        previousX = x;
        previousY = y;
    }
}

// A random radius and a solid colour with alpha for a star.
inline double StarRadius(std::mt19937& random)
{
    return MinRadius + std::uniform_real_distribution<double>(0, 1)(random) * (MaxRadius - MinRadius);
}
inline uint32_t StarColor(std::mt19937& random)
{
    double unit = std::uniform_real_distribution<double>(0, 1)(random);
    return static_cast<uint32_t>(0x80 + unit * 0x60) << 24 | (random() & 0xFFFFFF);
}

// The DefineShape tag of a star shape of radius: the star's bounds with
// room for its curves.
inline std::string StarTag(const cShapeBuilder& star, uint16_t id, double radius)
{
    int32_t bound = static_cast<int32_t>(radius * 1.2) + 1;
    return star.Tag(id, -bound, bound, -bound, bound);
}

// A star shape of a random size and colour, filled without a line.
inline std::string StarShape(uint16_t id, std::mt19937& random, double& area)
{
    double radius = StarRadius(random);
    uint32_t color = StarColor(random);
    cShapeBuilder star;
    AddStar(star, radius, star.SolidFill(color), 0, area);
    return StarTag(star, id, radius);
}

// Star id placed at depth id, at x, y twips.
inline sTestPlacement StarPlacement(uint16_t id, int32_t x, int32_t y)
{
    sTestPlacement place;
    place.Depth = id;
    place.CharacterId = id;
    place.Matrix = sTestMatrix();
    place.Matrix->X = x;
    place.Matrix->Y = y;
    return place;
}
