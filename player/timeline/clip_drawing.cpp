#include "player/timeline/clip_drawing.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

std::atomic<uint64_t> NextStamp{1};

// A coordinate held within what a shape's twips can be; what is no number
// counts as 0.
double Bounded(double twips)
{
    constexpr double Limit = 1 << 30;
    if (twips != twips)
        return 0;
    return std::clamp(twips, -Limit, Limit);
}

void Widen(sTwipsRect& rect, double x, double y, bool first)
{
    auto low = static_cast<int32_t>(std::floor(x)), high = static_cast<int32_t>(std::ceil(x));
    auto top = static_cast<int32_t>(std::floor(y)), bottom = static_cast<int32_t>(std::ceil(y));
    if (first) {
        rect = {low, high, top, bottom};
        return;
    }
    rect.XMin = std::min(rect.XMin, low);
    rect.XMax = std::max(rect.XMax, high);
    rect.YMin = std::min(rect.YMin, top);
    rect.YMax = std::max(rect.YMax, bottom);
}

}  // namespace

cClipDrawing::cClipDrawing()
{
    Changed();
}

void cClipDrawing::Changed()
{
    StampValue = NextStamp++;
}

void cClipDrawing::LineStyle(const sLineStyle& style)
{
    if (Drawn.Lines.size() >= MaxShapeStyles)
        return;
    Drawn.Lines.push_back(style);
    Line = static_cast<uint32_t>(Drawn.Lines.size());
}

void cClipDrawing::NoLine()
{
    Line = 0;
}

void cClipDrawing::BeginFill(const sFillStyle& fill)
{
    EndFill();
    if (Drawn.Fills.size() >= MaxShapeStyles)
        return;
    StartLayer();
    Drawn.Fills.push_back(fill);
    Fill = static_cast<uint32_t>(Drawn.Fills.size());
    ContourStart = Pen;
}

void cClipDrawing::StartLayer()
{
    if ((Drawn.Fills.empty() && Drawn.Lines.empty()) || Drawn.LaterLayers.size() >= MaxShapeLayers)
        return;
    Drawn.LaterLayers.push_back(
        {static_cast<uint32_t>(Drawn.Fills.size()), static_cast<uint32_t>(Drawn.Lines.size())});
    if (Line != 0 && Drawn.Lines.size() < MaxShapeStyles) {
        Drawn.Lines.push_back(Drawn.Lines[Line - 1]);
        Line = static_cast<uint32_t>(Drawn.Lines.size());
    }
}

void cClipDrawing::EndFill()
{
    CloseContour();
    Fill = 0;
}

void cClipDrawing::CloseContour()
{
    if (!Closing)
        return;
    Closing = false;
    Drawn.Edges.back().Line = Line;
    Changed();
}

void cClipDrawing::MoveTo(double x, double y)
{
    CloseContour();
    Pen = {Bounded(x), Bounded(y)};
    ContourStart = Pen;
}

void cClipDrawing::LineTo(double x, double y)
{
    sPoint to = {Bounded(x), Bounded(y)};
    AddEdge(to, to, false, Line);
}

void cClipDrawing::CurveTo(double controlX, double controlY, double x, double y)
{
    AddEdge({Bounded(controlX), Bounded(controlY)}, {Bounded(x), Bounded(y)}, true, Line);
}

void cClipDrawing::Clear()
{
    Drawn = sShape();
    Fill = Line = 0;
    Closing = false;
    Pen = ContourStart = sPoint();
    Changed();
}

void cClipDrawing::AddEdge(const sPoint& control, const sPoint& to, bool curved, uint32_t line)
{
    if (Closing) {
        Drawn.Edges.pop_back();
        Closing = false;
    }
    if (Drawn.Edges.size() >= MaxShapeEdges)
        return;
    PushEdge(Pen, control, to, curved, line);
    Pen = to;
    // A fill left open is drawn closed back to where it began, with the
    // line in use; the edge that closes it stands until more is drawn.
    if (Fill != 0 && (Pen.X != ContourStart.X || Pen.Y != ContourStart.Y) && Drawn.Edges.size() < MaxShapeEdges) {
        PushEdge(Pen, ContourStart, ContourStart, false, line);
        Closing = true;
    }
    Changed();
}

void cClipDrawing::PushEdge(const sPoint& from, const sPoint& control, const sPoint& to, bool curved, uint32_t line)
{
    bool first = Drawn.Edges.empty();
    sShapeEdge edge;
    edge.From = from;
    edge.Control = control;
    edge.To = to;
    edge.Curved = curved;
    edge.Fill1 = Fill;
    edge.Line = line;
    Drawn.Edges.push_back(edge);
    Widen(Drawn.EdgeBounds, from.X, from.Y, first);
    Widen(Drawn.EdgeBounds, control.X, control.Y, false);
    Widen(Drawn.EdgeBounds, to.X, to.Y, false);
    // Lines widen the bounds by their whole width on each side.
    double width = line != 0 ? Drawn.Lines[line - 1].Width : 0;
    Widen(Drawn.Bounds, from.X - width, from.Y - width, first);
    Widen(Drawn.Bounds, from.X + width, from.Y + width, false);
    for (const sPoint& point : {control, to}) {
        Widen(Drawn.Bounds, point.X - width, point.Y - width, false);
        Widen(Drawn.Bounds, point.X + width, point.Y + width, false);
    }
}
