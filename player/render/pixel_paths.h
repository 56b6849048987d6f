#pragma once
// Outlines in the picture's pixels: contours taken through a transform,
// their quadratic curves divided into straight pieces fine enough that the
// eye sees a curve.
#include <cstddef>
#include <vector>

#include "player/render/draw_transforms.h"
#include "player/render/shape_outline.h"

// Coordinates beyond this many pixels are moved to it: nothing so far away
// can be seen, and the rasterizer's fixed-point numbers stay in range.
constexpr double MaxPixelCoordinate = 1e6;

// A curve strays at most this many pixels from its straight pieces, and is
// divided into at most MaxCurvePieces of them.
constexpr double CurveTolerance = 0.1;
constexpr int MaxCurvePieces = 256;

// Transforms that shrink an area of one twip below this many square pixels
// flatten a shape to nothing.
constexpr double MinAreaScale = 1e-12;

// Whether a transform is finite and does not flatten what it draws.
bool Drawable(const sAffine& transform);

// A run of points joined by straight lines; closed ones end where they
// start.
struct sPolyline {
    const sPoint* Points;
    size_t Count;  // at least one
    bool Closed;
};

// Polylines kept in one array of points, so that making them again, shape
// after shape, reuses the memory.
class cPolylines {
public:
    void Clear();
    // Begins a polyline at start; Add continues it, End ends it.
    void Begin(const sPoint& start);
    void Add(const sPoint& point);
    void End(bool closed);

    size_t Count() const { return Ends.size(); }
    sPolyline operator[](size_t line) const;

    // The highest and lowest y of the points (lowest on the screen last).
    double Top() const { return Highest; }
    double Bottom() const { return Lowest; }

    // Moves every point (pixel hinting).
    template <class tMove>
    void MoveEach(tMove move)
    {
        for (sPoint& point : Points)
            move(point);
    }

private:
    std::vector<sPoint> Points;
    std::vector<size_t> Ends;  // where each polyline's points end
    std::vector<bool> Closes;
    double Highest = 0, Lowest = 0;
};

// What rasterizing the contours through transform costs, in pixels along
// their edges: for each edge, 1 and its width and height in pixels (a
// curve's along its control points), widened by widen pixels, at most
// limit each. Counting stops once the work goes beyond stop: what it
// returns then is more than stop, and no more than stop + limit.
double RasterWork(const std::vector<sContour>& contours, const sAffine& transform, double widen, double limit,
                  double stop);

// A line's width in pixels drawn through transform, at least one pixel (a
// hairline) and at most MaxLineWidth; lines that keep their width are
// sized by stage alone.
constexpr double MaxLineWidth = 1e5;
double LineWidth(const sLineStyle& style, const sAffine& transform, const sAffine& stage);

// The contours through transform (twips to pixels) as polylines, appended
// to out. With close every contour is closed; otherwise only those ending
// where they start.
void Flatten(const std::vector<sContour>& contours, const sAffine& transform, bool close, cPolylines& out);

// Whether the polylines, widened by margin pixels, reach into the rows top
// to bottom (not included).
bool ReachRows(const cPolylines& lines, double margin, int top, int bottom);
