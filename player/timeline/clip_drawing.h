#pragma once
// What scripts draw into a movie clip with its drawing methods (lineStyle,
// beginFill, moveTo, lineTo, curveTo, endFill, clear): a shape of its own,
// shown beneath the clip's children. Coordinates are twips in the clip's
// space.
#include <cstdint>

#include "player/swf/shape.h"

class cClipDrawing {
public:
    cClipDrawing();

    // Lines drawn from now on take style, or after NoLine are not drawn.
    void LineStyle(const sLineStyle& style);
    void NoLine();
    // Ends the fill being drawn, then fills what is drawn from here with
    // fill (a solid colour, a gradient or a bitmap) until EndFill. The new
    // fill lies over everything drawn before, lines too; lines drawn from
    // here lie over it.
    void BeginFill(const sFillStyle& fill);
    // Closes the fill being drawn with a straight edge back to where it
    // began (drawn with the line in use), and draws without a fill from
    // then on. A fill left open is drawn so closed too.
    void EndFill();
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double controlX, double controlY, double x, double y);
    // Takes away everything drawn, and the line and fill styles.
    void Clear();

    const sShape& Shape() const { return Drawn; }
    bool Empty() const { return Drawn.Edges.empty(); }
    // Changes whenever what is drawn changes, and differs between drawings:
    // what is made from the drawing can be kept by it.
    uint64_t Stamp() const { return StampValue; }

private:
    void AddEdge(const sPoint& control, const sPoint& to, bool curved, uint32_t line);
    // Appends an edge of the fill being drawn and widens the bounds.
    void PushEdge(const sPoint& from, const sPoint& control, const sPoint& to, bool curved, uint32_t line);
    // Starts a style layer over what is drawn, unless nothing is; the line
    // style in use goes on in it.
    void StartLayer();
    // Keeps the edge that closes the fill's current contour back to where
    // it began; the pen stays where it is.
    void CloseContour();
    void Changed();

    sShape Drawn;
    uint32_t Fill = 0, Line = 0;  // 1-based style numbers, 0 for none
    bool Closing = false;         // the last edge closes the open fill for now
    sPoint Pen, ContourStart;
    uint64_t StampValue = 0;
};
