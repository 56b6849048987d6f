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

// A star of EdgesPerShape edges around the origin, its points on two radii
// by turns, every second edge a curve bulging outwards. Adds its area in
// square pixels (taken as the polygon of its points) to area.
inline std::string StarShape(uint16_t id, std::mt19937& random, double& area)
{
    std::uniform_real_distribution<double> unit(0, 1);
    double radius = MinRadius + unit(random) * (MaxRadius - MinRadius);
    uint32_t color = static_cast<uint32_t>(0x80 + unit(random) * 0x60) << 24 | (random() & 0xFFFFFF);
    cShapeBuilder star;
    star.Style(0, star.SolidFill(color), 0);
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
    int32_t bound = static_cast<int32_t>(radius * 1.2) + 1;
    return star.Tag(id, -bound, bound, -bound, bound);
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
