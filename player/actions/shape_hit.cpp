#include "player/actions/shape_hit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Curves are looked at as this many straight pieces.
constexpr int CurvePieces = 8;

class cPointTest {
public:
    cPointTest(const sShape& styles, double x, double y)
        : Styles(styles), X(x), Y(y), Inside(styles.Fills.size() + 1, false)
    {
    }

    void AddEdge(const sShapeEdge& edge)
    {
        if (!edge.Curved) {
            AddPiece(edge, edge.From, edge.To);
            return;
        }
        sPoint from = edge.From;
        for (int i = 1; i <= CurvePieces; ++i) {
            double t = static_cast<double>(i) / CurvePieces, u = 1 - t;
            sPoint to{u * u * edge.From.X + 2 * u * t * edge.Control.X + t * t * edge.To.X,
                      u * u * edge.From.Y + 2 * u * t * edge.Control.Y + t * t * edge.To.Y};
            AddPiece(edge, from, to);
            from = to;
        }
    }

    bool Hit() const { return OnLine || std::find(Inside.begin() + 1, Inside.end(), true) != Inside.end(); }

private:
    void AddPiece(const sShapeEdge& edge, const sPoint& from, const sPoint& to)
    {
        if (edge.Fill0 != edge.Fill1 && (from.Y <= Y) != (to.Y <= Y)) {
            double crossing = from.X + (Y - from.Y) * (to.X - from.X) / (to.Y - from.Y);
            if (crossing > X) {
                Flip(edge.Fill0);
                Flip(edge.Fill1);
            }
        }
        if (edge.Line != 0 && edge.Line <= Styles.Lines.size()) {
            double half = std::max<double>(Styles.Lines[edge.Line - 1].Width, 20) / 2;
            OnLine = OnLine || Distance(from, to) <= half;
        }
    }

    void Flip(uint32_t fill)
    {
        if (fill != 0 && fill < Inside.size())
            Inside[fill] = !Inside[fill];
    }

    double Distance(const sPoint& from, const sPoint& to) const
    {
        double dx = to.X - from.X, dy = to.Y - from.Y;
        double length = dx * dx + dy * dy;
        double t = length > 0 ? std::clamp(((X - from.X) * dx + (Y - from.Y) * dy) / length, 0.0, 1.0) : 0;
        return std::hypot(X - (from.X + t * dx), Y - (from.Y + t * dy));
    }

    const sShape& Styles;
    double X, Y;
    std::vector<bool> Inside;  // by fill number
    bool OnLine = false;
};

sPoint Blend(const sPoint& start, const sPoint& end, double t)
{
    return {start.X + (end.X - start.X) * t, start.Y + (end.Y - start.Y) * t};
}

}  // namespace

bool ShapeContains(const sShape& shape, double x, double y, size_t& edges)
{
    cPointTest test(shape, x, y);
    for (const sShapeEdge& edge : shape.Edges)
        test.AddEdge(edge);
    edges += shape.Edges.size();
    return test.Hit();
}

bool MorphShapeContains(const sMorphShape& morph, uint16_t ratio, double x, double y, size_t& edges)
{
    // Lines keep the start shape's widths here.
    cPointTest test(morph.Start, x, y);
    double t = ratio / 65535.0;
    size_t count = std::min(morph.Start.Edges.size(), morph.End.Edges.size());
    for (size_t i = 0; i < count; ++i) {
        sShapeEdge edge = morph.Start.Edges[i];
        const sShapeEdge& end = morph.End.Edges[i];
        edge.From = Blend(edge.From, end.From, t);
        edge.Control = Blend(edge.Control, end.Control, t);
        edge.To = Blend(edge.To, end.To, t);
        test.AddEdge(edge);
    }
    edges += count;
    return test.Hit();
}
