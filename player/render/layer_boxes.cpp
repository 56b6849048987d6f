#include "player/render/layer_boxes.h"

#include <algorithm>
#include <cmath>

#include "player/actions/integer_conversions.h"
#include "player/render/layer_filters.h"
#include "player/render/pixel_paths.h"

namespace {

// Box coordinates stay far from the limits of int.
constexpr int Far = 1 << 24;

sPixelBox Union(const sPixelBox& a, const sPixelBox& b)
{
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1)};
}

// The pixels a shape's bounds cover through transform, with a pixel more on
// each side for lines that keep their width and for smoothing.
sPixelBox ShapeBox(const sDrawItem& item, const sAffine& stage)
{
    sAffine transform = item.Matrix.Then(stage);
    if (item.Shape == nullptr || !Drawable(transform))
        return {};
    sBounds bounds;
    bounds.AddRect(item.Shape->Shape.Bounds, transform);
    // Bounds that overflowed to an infinity reach the far end; NaN makes 0.
    auto pixel = [](double value) { return ClampToInteger<int>(std::clamp<double>(value, -Far, Far)); };
    return {pixel(std::floor(bounds.XMin)) - 2, pixel(std::floor(bounds.YMin)) - 2, pixel(std::ceil(bounds.XMax)) + 2,
            pixel(std::ceil(bounds.YMax)) + 2};
}

sPixelBox Widened(const sPixelBox& box, const sLayerLook& look, double scale)
{
    if (box.Empty())
        return box;
    long long reach = 0;
    for (const sFilter& filter : look.Filters)
        reach += FilterReach(filter, scale);
    int by = static_cast<int>(std::min<long long>(reach, 1 << 20));
    return {box.X0 - by, box.Y0 - by, box.X1 + by, box.Y1 + by};
}

sPixelBox Within(const sPixelBox& box, int width, int height)
{
    sPixelBox inside = {std::max(box.X0, 0), std::max(box.Y0, 0), std::min(box.X1, width), std::min(box.Y1, height)};
    return inside.Empty() ? sPixelBox() : inside;
}

}  // namespace

double FilterScale(const sAffine& stage)
{
    return 20 * std::sqrt(std::fabs(stage.A * stage.D - stage.B * stage.C));
}

std::vector<sPixelBox> LayerBoxes(const tDrawList& list, size_t count, const sAffine& stage, int width, int height)
{
    std::vector<sPixelBox> boxes(count);
    const double scale = FilterScale(stage);
    struct sOpen {
        size_t Item;
        sPixelBox Box;
    };
    std::vector<sOpen> open;
    auto close = [&] {
        sOpen layer = open.back();
        open.pop_back();
        sPixelBox box = Within(Widened(layer.Box, *list[layer.Item].Look, scale), width, height);
        boxes[layer.Item] = box;
        if (!open.empty())
            open.back().Box = Union(open.back().Box, box);
    };
    for (size_t i = 0; i < count; ++i) {
        const sDrawItem& item = list[i];
        if (item.Kind == eDrawKind::BeginLayer && item.Look != nullptr)
            open.push_back({i, {}});
        else if (item.Kind == eDrawKind::EndLayer && !open.empty())
            close();
        else if (item.Kind == eDrawKind::Shape && !open.empty())
            open.back().Box = Union(open.back().Box, ShapeBox(item, stage));
    }
    while (!open.empty())
        close();
    // Outer layers are opened first: the budget goes to them first, and a
    // layer too deep or beyond the budget is drawn straight.
    long long spent = 0;
    size_t depth = 0;
    for (size_t i = 0; i < count; ++i) {
        if (list[i].Kind == eDrawKind::EndLayer && depth > 0) {
            --depth;
            continue;
        }
        if (list[i].Kind != eDrawKind::BeginLayer || list[i].Look == nullptr)
            continue;
        ++depth;
        if (depth > MaxOpenLayers || spent + boxes[i].Area() > MaxLayerPixels)
            boxes[i] = sPixelBox();
        spent += boxes[i].Area();
    }
    return boxes;
}
