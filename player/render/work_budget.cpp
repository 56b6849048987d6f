#include "player/render/work_budget.h"

#include "player/render/pixel_paths.h"

namespace {

// The work of one layer of item's shape through transform, counted until
// it goes beyond stop.
double LayerWork(const sDrawItem& item, const sLayerParts& parts, const sAffine& transform, const sAffine& stage,
                 double limit, double stop)
{
    const sShapeOutline& outline = item.Shape->Outline;
    double work = 0;
    for (size_t area = parts.FirstArea; area < parts.EndArea && work <= stop; ++area)
        work += RasterWork(outline.Areas[area].Contours, transform, 0, limit, stop - work);
    if (item.Kind != eDrawKind::Shape)
        return work;
    const std::vector<sLineStyle>& lines = item.Shape->Shape.Lines;
    for (size_t stroke = parts.FirstStroke; stroke < parts.EndStroke && work <= stop; ++stroke) {
        const sStroke& paths = outline.Strokes[stroke];
        if (paths.Line < 1 || paths.Line > lines.size())
            continue;
        double width = LineWidth(lines[paths.Line - 1], transform, stage);
        work += 2 * RasterWork(paths.Paths, transform, width, limit, (stop - work) / 2);
    }
    return work;
}

}  // namespace

void cDrawnParts::DropLast()
{
    size_t first = FirstLayers.back();
    FirstLayers.pop_back();
    if (first != None)
        Layers.resize(first);
}

cDrawnParts PartsWithinBudget(const tDrawList& list, const sAffine& stage, int width, int height, double maxWork)
{
    // An edge crossing the whole picture costs no more than that.
    double limit = 2.0 * (width + height);
    double left = maxWork, weighed = 0;
    // A layer weighs at most what is left and two edges: one alone never
    // uses up what weighing may take.
    double maxWeighed = 2 * maxWork + 2 * limit;
    cDrawnParts drawn;
    for (const sDrawItem& item : list) {
        sAffine transform = item.Matrix.Then(stage);
        bool drawable = item.Shape != nullptr && Drawable(transform);
        drawn.Add(drawable);
        if (!drawable)
            continue;
        // Every layer has an edge, which costs 1 at least: the layers
        // looked at are bounded by the budget and the weight of those
        // left out.
        const sShapeOutline& outline = item.Shape->Outline;
        for (size_t layer = 0; layer < LayerCount(outline); ++layer) {
            double work = LayerWork(item, LayerParts(outline, layer), transform, stage, limit, left);
            bool fits = work <= left;
            drawn.Weigh(fits);
            if (fits)
                left -= work;
            else
                weighed += work;
            if (weighed > maxWeighed) {
                drawn.DropLast();
                return drawn;
            }
        }
    }
    return drawn;
}
