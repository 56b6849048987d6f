#pragma once
// Lines as areas: a polyline of a given width turned into convex polygons
// (a rectangle per piece, a wedge per join, a cap at each open end), all
// turning the same way, so that their union filled by the non-zero rule is
// the line.
#include <cstddef>
#include <vector>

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
// this many pixels from the circle. Beyond MaxArcPieces pieces in one
// frame, arcs are drawn as single pieces: a damaged shape of millions of
// wide zigzags cannot stall a frame.
constexpr double ArcTolerance = 0.1;
constexpr size_t MaxArcPieces = size_t{1} << 24;

// Keeps the memory of its polygons from one line to the next.
class cLineStroker {
public:
    // Begins a frame: the arc pieces are counted from none.
    void NewFrame() { ArcPiecesLeft = MaxArcPieces; }

    // Hands the polygons of line drawn with style to sink; a style without
    // width gives none.
    void Stroke(const sPolyline& line, const sStrokeStyle& style, cPolygonSink& sink);

private:
    struct sVector {
        double X, Y;
    };

    static sVector Direction(const sPoint& from, const sPoint& to);
    static sVector Normal(const sVector& direction) { return {-direction.Y, direction.X}; }
    static sPoint Offset(const sPoint& point, const sVector& direction, double distance);

    void Add();
    void Piece(const sPoint& from, const sPoint& to);
    void Fan(const sPoint& centre, double start, double sweep);
    void Join(const sPoint& before, const sPoint& point, const sPoint& after);
    void Cap(const sPoint& end, const sVector& outwards, eLineCap cap);
    void Dot(const sPoint& point);

    const sStrokeStyle* Style = nullptr;
    cPolygonSink* Sink = nullptr;
    double Half = 0, ArcStep = 0;
    size_t ArcPiecesLeft = MaxArcPieces;
    std::vector<sPoint> Points;   // the line without repeated points
    std::vector<sPoint> Polygon;  // the polygon being made
};
