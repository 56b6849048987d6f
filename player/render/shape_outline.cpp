#include "player/render/shape_outline.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

namespace {

bool Same(const sPoint& a, const sPoint& b)
{
    return a.X == b.X && a.Y == b.Y;
}

struct sPointHash {
    size_t operator()(const sPoint& point) const
    {
        // Adding 0 turns -0 into 0, which compares equal to it.
        size_t x = std::hash<double>()(point.X + 0.0), y = std::hash<double>()(point.Y + 0.0);
        return x ^ (y + 0x9E3779B9u + (x << 6) + (x >> 2));
    }
};

struct sPointEqual {
    bool operator()(const sPoint& a, const sPoint& b) const { return Same(a, b); }
};

// An edge as one fill's outline runs along it.
struct sDirected {
    sPoint From;
    sSegment Segment;
};

sDirected Forward(const sShapeEdge& edge)
{
    return {edge.From, {edge.Curved ? edge.Control : edge.To, edge.To, edge.Curved}};
}

sDirected Reversed(const sShapeEdge& edge)
{
    return {edge.To, {edge.Curved ? edge.Control : edge.From, edge.From, edge.Curved}};
}

// Segments of one point bundled in a list through the segments' Next
// links, so that finding the next unused one costs no search.
class cPointIndex {
public:
    static constexpr size_t None = static_cast<size_t>(-1);

    void Add(const sPoint& point, size_t segment)
    {
        auto [entry, added] = First.emplace(point, segment);
        if (Next.size() <= segment)
            Next.resize(segment + 1, None);
        if (!added) {
            Next[segment] = entry->second;
            entry->second = segment;
        }
    }

    // An unused segment at point, or None. Used ones are dropped from the
    // list on the way, so every segment is passed over once at most.
    size_t Take(const sPoint& point, const std::vector<bool>& used)
    {
        auto entry = First.find(point);
        if (entry == First.end())
            return None;
        size_t segment = entry->second;
        while (segment != None && used[segment])
            segment = Next[segment];
        entry->second = segment;
        return segment;
    }

private:
    std::unordered_map<sPoint, size_t, sPointHash, sPointEqual> First;
    std::vector<size_t> Next;
};

// Joins the segments of one fill head to tail into closed contours.
class cContourJoiner {
public:
    explicit cContourJoiner(std::vector<sDirected> segments)
        : Segments(std::move(segments)), Used(Segments.size(), false)
    {
        // Added last to first, each list holds its segments in drawing order.
        for (size_t i = Segments.size(); i-- > 0;)
            Starts.Add(Segments[i].From, i);
    }

    std::vector<sContour> Join()
    {
        std::vector<sContour> contours;
        for (size_t first = 0; first < Segments.size(); ++first) {
            if (!Used[first])
                contours.push_back(ContourFrom(first));
        }
        return contours;
    }

private:
    sContour ContourFrom(size_t first)
    {
        std::vector<size_t> chain = {first};
        Used[first] = true;
        sPoint start = Segments[first].From, end = Segments[first].Segment.To;
        while (!Same(end, start)) {
            size_t next = Starts.Take(end, Used);
            if (next == cPointIndex::None)
                break;
            Used[next] = true;
            chain.push_back(next);
            end = Segments[next].Segment.To;
        }
        if (!Same(end, start))
            start = ExtendBack(chain);
        sContour contour;
        contour.Start = start;
        for (size_t segment : chain)
            contour.Segments.push_back(Segments[segment].Segment);
        if (!Same(end, start))
            contour.Segments.push_back({start, start, false});
        return contour;
    }

    // Puts the unused segments that lead into an open chain before it;
    // returns the chain's new start.
    sPoint ExtendBack(std::vector<size_t>& chain)
    {
        if (!EndsIndexed) {
            for (size_t i = Segments.size(); i-- > 0;)
                Ends.Add(Segments[i].Segment.To, i);
            EndsIndexed = true;
        }
        std::vector<size_t> before;
        sPoint start = Segments[chain.front()].From;
        for (;;) {
            size_t previous = Ends.Take(start, Used);
            if (previous == cPointIndex::None)
                break;
            Used[previous] = true;
            before.push_back(previous);
            start = Segments[previous].From;
        }
        chain.insert(chain.begin(), before.rbegin(), before.rend());
        return start;
    }

    std::vector<sDirected> Segments;
    std::vector<bool> Used;
    cPointIndex Starts, Ends;
    bool EndsIndexed = false;
};

// Whether an edge encloses no area: it ends where it starts.
bool Closed(const sShapeEdge& edge)
{
    return Same(edge.From, edge.To);
}

std::vector<sFilledArea> BuildAreas(const sShape& shape)
{
    // Segments by fill; the sort keeps each fill's segments in drawing order.
    std::vector<std::pair<uint32_t, sDirected>> segments;
    for (const sShapeEdge& edge : shape.Edges) {
        if (edge.Fill0 == edge.Fill1 || Closed(edge))
            continue;
        if (edge.Fill1 != 0 && edge.Fill1 <= shape.Fills.size())
            segments.emplace_back(edge.Fill1, Forward(edge));
        if (edge.Fill0 != 0 && edge.Fill0 <= shape.Fills.size())
            segments.emplace_back(edge.Fill0, Reversed(edge));
    }
    std::stable_sort(segments.begin(), segments.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<sFilledArea> areas;
    for (size_t begin = 0, end = 0; begin < segments.size(); begin = end) {
        std::vector<sDirected> fill;
        for (end = begin; end < segments.size() && segments[end].first == segments[begin].first; ++end)
            fill.push_back(segments[end].second);
        areas.push_back({segments[begin].first, cContourJoiner(std::move(fill)).Join()});
    }
    return areas;
}

std::vector<sStroke> BuildStrokes(const sShape& shape)
{
    std::map<uint32_t, std::vector<sContour>> paths;
    for (const sShapeEdge& edge : shape.Edges) {
        if (edge.Line == 0 || edge.Line > shape.Lines.size())
            continue;
        std::vector<sContour>& line = paths[edge.Line];
        if (line.empty() || !Same(line.back().Segments.back().To, edge.From))
            line.push_back({edge.From, {}});
        line.back().Segments.push_back(Forward(edge).Segment);
    }
    std::vector<sStroke> strokes;
    for (auto& [line, contours] : paths)
        strokes.push_back({line, std::move(contours)});
    return strokes;
}

// Where each style layer of shape ends in outline's lists, skipping the
// layers that draw nothing. Areas and strokes are in order of their style
// numbers, and each layer's numbers follow the ones before.
std::vector<sOutlineLayer> BuildLayers(const sShape& shape, const sShapeOutline& outline)
{
    std::vector<sOutlineLayer> layers;
    sOutlineLayer end;
    for (size_t layer = 0; layer <= shape.LaterLayers.size(); ++layer) {
        bool last = layer == shape.LaterLayers.size();
        size_t fillsEnd = last ? shape.Fills.size() : shape.LaterLayers[layer].FirstFill;
        size_t linesEnd = last ? shape.Lines.size() : shape.LaterLayers[layer].FirstLine;
        sOutlineLayer next = end;
        while (next.AreasEnd < outline.Areas.size() && outline.Areas[next.AreasEnd].Fill <= fillsEnd)
            ++next.AreasEnd;
        while (next.StrokesEnd < outline.Strokes.size() && outline.Strokes[next.StrokesEnd].Line <= linesEnd)
            ++next.StrokesEnd;
        if (next.AreasEnd != end.AreasEnd || next.StrokesEnd != end.StrokesEnd)
            layers.push_back(next);
        end = next;
    }
    return layers;
}

}  // namespace

size_t LayerCount(const sShapeOutline& outline)
{
    return std::max<size_t>(outline.Layers.size(), 1);
}

sLayerParts LayerParts(const sShapeOutline& outline, size_t layer)
{
    if (outline.Layers.empty())
        return {0, outline.Areas.size(), 0, outline.Strokes.size()};
    sLayerParts parts;
    if (layer > 0) {
        parts.FirstArea = outline.Layers[layer - 1].AreasEnd;
        parts.FirstStroke = outline.Layers[layer - 1].StrokesEnd;
    }
    parts.EndArea = outline.Layers[layer].AreasEnd;
    parts.EndStroke = outline.Layers[layer].StrokesEnd;
    return parts;
}

sShapeOutline BuildOutline(const sShape& shape)
{
    sShapeOutline outline{BuildAreas(shape), BuildStrokes(shape), {}};
    outline.Layers = BuildLayers(shape, outline);
    return outline;
}
