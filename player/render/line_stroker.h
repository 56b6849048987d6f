#pragma once
// Lines as areas: a polyline of a given width turned into convex polygons
// (a rectangle per piece, a wedge per join, a cap at each open end), all
// turning the same way, so that their union filled by the non-zero rule is
// the line.
#include <cstddef>

#include "player/render/pixel_paths.h"
#include "player/swf/shape.h"

struct sStrokeStyle {
    double Width = 1;  // pixels
    eLineCap StartCap = eLineCap::Round, EndCap = eLineCap::Round;
    eLineJoin Join = eLineJoin::Round;
    // A miter reaching further from its corner than MiterLimit half widths
    // is cut to a bevel.
    double MiterLimit = 3;
    // A closed polyline still gets caps where it ends, not a join.
    bool NoClose = false;
};

// Takes the polygons; each has at least three points.
class cPolygonSink {
public:
    virtual ~cPolygonSink() = default;
    virtual void AddPolygon(const sPoint* points, size_t count) = 0;
};

// Round joins and caps are drawn with pieces of an arc that strays at most
// this many pixels from the circle.
constexpr double ArcTolerance = 0.1;

void StrokePolyline(const sPolyline& line, const sStrokeStyle& style, cPolygonSink& sink);
