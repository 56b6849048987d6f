#include "player/render/frame_renderer.h"

#include <agg_alpha_mask_u8.h>
#include <agg_pixfmt_amask_adaptor.h>
#include <agg_rasterizer_compound_aa.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

#include "player/render/blend_modes.h"
#include "player/render/fill_spans.h"
#include "player/render/frame_buffer.h"
#include "player/render/gradient_spans.h"
#include "player/render/layer_boxes.h"
#include "player/render/layer_filters.h"
#include "player/render/line_stroker.h"
#include "player/render/mask_stack.h"
#include "player/render/packed_pixels.h"
#include "player/render/pixel_paths.h"
#include "player/render/work_budget.h"

namespace {

using tPixels = cPackedPixels;
using tMaskedPixels = agg::pixfmt_amask_adaptor<tPixels, agg::amask_no_clip_gray8>;
using tCompoundRasterizer = agg::rasterizer_compound_aa<agg::rasterizer_sl_clip_dbl>;
using tRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// The fills of one style layer of a shape as the compound rasterizer asks
// for them, by style number (the fill's index from the layer's first fill
// taken): solid colours, or the spans of a bitmap or gradient. A fill whose
// matrix flattens it is transparent; a bitmap the movie does not hold shows
// the stand-in colour.
class cShapeFills {
public:
    // Takes the fills first to end (indexes from 0) of shape; the memory of
    // the ones before is kept.
    void Take(const sDrawnShape& shape, size_t first, size_t end, const sAffine& toPixels, const sColorMix& mix)
    {
        const std::vector<sFillPicture>& pictures = shape.Pictures.Fills;
        Fills.clear();
        for (size_t i = first; i < end; ++i)
            Add(shape.Shape.Fills[i], i < pictures.size() ? &pictures[i] : nullptr, toPixels, mix);
    }

    // Takes a single fill, style 0: the fill of line number line of shape.
    void TakeLine(const sDrawnShape& shape, uint32_t line, const sAffine& toPixels, const sColorMix& mix)
    {
        const std::vector<sFillPicture>& pictures = shape.Pictures.Lines;
        Fills.clear();
        Add(shape.Shape.Lines[line - 1].Fill, line <= pictures.size() ? &pictures[line - 1] : nullptr, toPixels,
            mix);
    }

    bool is_solid(unsigned style) const { return std::holds_alternative<std::monostate>(Fills[style].Spans); }
    const agg::rgba8& color(unsigned style) const { return Fills[style].Color; }
    void generate_span(agg::rgba8* span, int x, int y, unsigned length, unsigned style) const
    {
        std::visit([&](const auto& spans) { Generate(spans, span, x, y, length); }, Fills[style].Spans);
    }

    // The fill of style 0 as a span generator of the scanline renderers.
    void prepare() {}
    void generate(agg::rgba8* span, int x, int y, unsigned length) const { generate_span(span, x, y, length, 0); }

private:
    using tSpans = std::variant<std::monostate, cBitmapSpans, cGradientSpans>;
    struct sFill {
        agg::rgba8 Color{0, 0, 0, 0};
        tSpans Spans;
    };

    void Add(const sFillStyle& style, const sFillPicture* picture, const sAffine& toPixels, const sColorMix& mix)
    {
        sFill fill;
        if (picture != nullptr && picture->Bitmap != nullptr)
            fill.Spans.emplace<cBitmapSpans>(*picture, toPixels, mix);
        else if (style.Kind == eFillKind::Gradient)
            fill.Spans.emplace<cGradientSpans>(style, toPixels, mix);
        else
            fill.Color = PremultipliedColor(mix.Apply(style.Color));
        bool drawable = std::visit([](const auto& spans) { return Drawable(spans); }, fill.Spans);
        if (!drawable)
            fill.Spans = std::monostate();
        Fills.push_back(std::move(fill));
    }

    static bool Drawable(std::monostate) { return true; }
    template <class tGenerator>
    static bool Drawable(const tGenerator& spans)
    {
        return spans.Drawable();
    }
    static void Generate(std::monostate, agg::rgba8*, int, int, unsigned) {}
    template <class tGenerator>
    static void Generate(const tGenerator& spans, agg::rgba8* span, int x, int y, unsigned length)
    {
        spans.Generate(span, x, y, length);
    }

    std::vector<sFill> Fills;
};

// Hands the stroker's polygons to a rasterizer.
class cRasterizerSink : public cPolygonSink {
public:
    explicit cRasterizerSink(tRasterizer& rasterizer) : Rasterizer(rasterizer) {}
    void AddPolygon(const sPoint* points, size_t count) override
    {
        Rasterizer.move_to_d(points[0].X, points[0].Y);
        for (size_t i = 1; i < count; ++i)
            Rasterizer.line_to_d(points[i].X, points[i].Y);
        Rasterizer.close_polygon();
    }

private:
    tRasterizer& Rasterizer;
};

// Moves a line's points onto the pixel grid, so that a line of whole
// pixels' width covers whole pixels: centres for odd widths, corners for
// even ones.
void HintToPixels(cPolylines& lines, double width)
{
    bool odd = static_cast<long long>(std::lround(width)) % 2 == 1;
    lines.MoveEach([odd](sPoint& point) {
        point.X = odd ? std::floor(point.X) + 0.5 : std::round(point.X);
        point.Y = odd ? std::floor(point.Y) + 0.5 : std::round(point.Y);
    });
}

// A scanline whose pixels are covered whole or not at all: shapes drawn
// without anti-aliasing.
class cHardScanline : public agg::scanline_u8 {
public:
    void finalize(int y)
    {
        agg::scanline_u8::finalize(y);
        unsigned spans = num_spans();
        for (iterator span = begin(); spans > 0; --spans, ++span) {
            for (int i = 0; i < span->len; ++i)
                span->covers[i] = span->covers[i] >= 128 ? agg::cover_full : 0;
        }
    }
};

}  // namespace

// What drawing a band takes, kept from frame to frame so that its memory is
// made once.
struct cFrameRenderer::sBandTools {
    cMaskStack Masks;
    cPolylines Lines;
    cShapeFills Fills;
    cLineStroker Stroker;
    tCompoundRasterizer Compound;
    tRasterizer Rasterizer;
    agg::scanline_u8 Scanline;
    cHardScanline HardScanline;
    agg::span_allocator<agg::rgba8> Colors;
    std::vector<std::vector<uint32_t>> Layers;  // the pixels of open layers, outermost first
    sFilterScratch Filters;
};

namespace {

// Draws the items of a draw list into the rows of one band of the picture.
// Layers are drawn only when the band is the whole picture.
class cBandDrawer {
public:
    // Draws the rows top to bottom (not included) of picture with tools,
    // anti-aliased or not; layerBoxes gives the box of each layer (none
    // when the list has no layers).
    cBandDrawer(cFrameBuffer& picture, const sAffine& stage, int top, int bottom, cFrameRenderer::sBandTools& tools,
                bool antiAliased, const std::vector<sPixelBox>& layerBoxes, const cDrawnParts& drawn)
        : Picture{picture.Row(0), picture.Width(), picture.Height(), static_cast<size_t>(picture.Width())},
          Rows(reinterpret_cast<agg::int8u*>(picture.Row(0)), picture.Width(), picture.Height(), picture.Stride()),
          Pixels(Rows), Masks(tools.Masks), Stage(stage), FirstRow(top), EndRow(bottom), Lines(tools.Lines),
          Fills(tools.Fills), Stroker(tools.Stroker), Compound(tools.Compound), Rasterizer(tools.Rasterizer),
          Scanline(tools.Scanline), HardScanline(tools.HardScanline), Colors(tools.Colors), Tools(tools),
          AntiAliased(antiAliased), LayerBoxes(layerBoxes), DrawnParts(drawn)
    {
        Masks.Reset(picture.Width(), picture.Height(), top, bottom, antiAliased);
        Stroker.NewFrame();
        Open.push_back({Picture, sPixelBox{0, 0, picture.Width(), picture.Height()}, nullptr});
        Aim(Open.back());
    }

    // Puts the layers still open (the list was cut short) on the picture.
    void Finish()
    {
        while (Open.size() > 1)
            EndLayer();
    }

    void Draw(const sDrawItem& item)
    {
        // Once the parts of a mask have all come, it masks.
        if (item.Kind != eDrawKind::MaskShape && Gathering) {
            Masks.Finish();
            Gathering = false;
        }
        switch (item.Kind) {
        case eDrawKind::Shape:
            DrawShape(item);
            break;
        case eDrawKind::BeginMask:
            Masks.Begin();
            Gathering = true;
            AddToMask(item);
            break;
        case eDrawKind::MaskShape:
            AddToMask(item);
            break;
        case eDrawKind::EndMask:
            Masks.End();
            break;
        case eDrawKind::BeginLayer:
            BeginLayer(item, Index);
            break;
        case eDrawKind::EndLayer:
            if (Open.size() > 1)
                EndLayer();
            break;
        }
        ++Index;
    }

private:
    // Where shapes are drawn now: the picture or an open layer, each with
    // its box in the picture.
    struct sTarget {
        sPixelArea Area;
        sPixelBox Box;
        const sLayerLook* Look;  // null for the picture and for layers drawn straight
    };

    // Draws into target from now on.
    void Aim(const sTarget& target)
    {
        Rows.attach(reinterpret_cast<agg::int8u*>(target.Area.Pixels), target.Area.Width, target.Area.Height,
                    static_cast<int>(target.Area.Stride * 4));
        ToTarget = Stage;
        ToTarget.Tx -= target.Box.X0;
        ToTarget.Ty -= target.Box.Y0;
        Top = std::max(0, FirstRow - target.Box.Y0);
        Bottom = std::min(target.Area.Height, EndRow - target.Box.Y0);
    }

    // The open mask's coverage where target lies, rows the picture's width
    // apart; null when no mask is open.
    uint8_t* MaskCover(const sPixelBox& box)
    {
        uint8_t* cover = Masks.Top();
        return cover != nullptr ? cover + static_cast<size_t>(box.Y0) * Picture.Width + box.X0 : nullptr;
    }

    // A layer that has a box gets cleared pixels of its own; one that has
    // none is drawn straight onto what lies under it.
    void BeginLayer(const sDrawItem& item, size_t index)
    {
        const sTarget& under = Open.back();
        sPixelBox box = index < LayerBoxes.size() ? LayerBoxes[index] : sPixelBox();
        if (box.Empty() || item.Look == nullptr) {
            Open.push_back({under.Area, under.Box, nullptr});
            return;
        }
        size_t layer = Open.size() - 1;
        if (Tools.Layers.size() <= layer)
            Tools.Layers.resize(layer + 1);
        std::vector<uint32_t>& pixels = Tools.Layers[layer];
        pixels.assign(static_cast<size_t>(box.Area()), 0);
        Open.push_back({{pixels.data(), box.Width(), box.Height(), static_cast<size_t>(box.Width())}, box,
                        item.Look.get()});
        Aim(Open.back());
    }

    // Filters the layer opened last and puts it on what lies under it.
    void EndLayer()
    {
        sTarget layer = Open.back();
        Open.pop_back();
        const sTarget& under = Open.back();
        if (layer.Look == nullptr)
            return;
        Aim(under);
        for (const sFilter& filter : layer.Look->Filters)
            ApplyFilter(filter, layer.Area, FilterScale(Stage), Tools.Filters);
        eBlendMode mode = layer.Look->BlendMode;
        bool onPicture = under.Area.Pixels == Picture.Pixels;
        if (onPicture && (mode == eBlendMode::Alpha || mode == eBlendMode::Erase))
            return;
        int left = layer.Box.X0 - under.Box.X0, top = layer.Box.Y0 - under.Box.Y0;
        sPixelArea destination = under.Area;
        destination.Pixels = under.Area.Row(top) + left;
        destination.Width = layer.Area.Width;
        destination.Height = layer.Area.Height;
        BlendPixels(layer.Area, destination, mode, MaskCover(layer.Box), static_cast<size_t>(Picture.Width));
        // The alpha mode keeps what lies under the object where it shows,
        // and nothing where it does not, beyond its layer too.
        if (mode == eBlendMode::Alpha)
            ClearAround(under.Area, left, top, layer.Area.Width, layer.Area.Height);
    }

    // Clears the pixels of area outside width × height at left, top.
    static void ClearAround(const sPixelArea& area, int left, int top, int width, int height)
    {
        for (int y = 0; y < area.Height; ++y) {
            uint32_t* row = area.Row(y);
            if (y < top || y >= top + height) {
                std::fill(row, row + area.Width, 0);
                continue;
            }
            std::fill(row, row + left, 0);
            std::fill(row + left + width, row + area.Width, 0);
        }
    }

    void DrawShape(const sDrawItem& item)
    {
        sAffine transform = item.Matrix.Then(ToTarget);
        if (item.Shape == nullptr || !Drawable(transform) || Masks.HidesAll())
            return;
        if (uint8_t* cover = MaskCover(Open.back().Box)) {
            agg::rendering_buffer coverRows(cover, Rows.width(), Rows.height(), Picture.Width);
            agg::amask_no_clip_gray8 mask(coverRows);
            tMaskedPixels masked(Pixels, mask);
            agg::renderer_base<tMaskedPixels> base(masked);
            Paint(base, *item.Shape, transform, item.Color);
        } else {
            agg::renderer_base<tPixels> base(Pixels);
            Paint(base, *item.Shape, transform, item.Color);
        }
    }

    // Draws the style layers of shape the budget leaves in, each its fills
    // and then its lines.
    template <class tBase>
    void Paint(tBase& base, const sDrawnShape& shape, const sAffine& transform, const sColorMix& mix)
    {
        for (size_t layer = 0; layer < LayerCount(shape.Outline); ++layer) {
            if (!DrawnParts.Drawn(Index, layer))
                continue;
            sLayerParts parts = LayerParts(shape.Outline, layer);
            if (AntiAliased) {
                FillAreas(base, Scanline, shape, parts, transform, mix);
                StrokeLines(base, Scanline, shape, parts, transform, mix);
            } else {
                FillAreas(base, HardScanline, shape, parts, transform, mix);
                StrokeLines(base, HardScanline, shape, parts, transform, mix);
            }
        }
    }

    template <class tBase, class tScanline>
    void FillAreas(tBase& base, tScanline& scanline, const sDrawnShape& shape, const sLayerParts& parts,
                   const sAffine& transform, const sColorMix& mix)
    {
        Compound.reset();
        Compound.clip_box(0, Top, Rows.width(), Bottom);
        // Later style groups draw over earlier ones: higher numbers first.
        Compound.layer_order(agg::layer_inverse);
        Compound.filling_rule(agg::fill_even_odd);
        // The layer's fills are numbered from the lowest one its areas have.
        size_t fills = shape.Shape.Fills.size(), first = fills, end = 0;
        for (size_t index = parts.FirstArea; index < parts.EndArea; ++index) {
            uint32_t fill = shape.Outline.Areas[index].Fill;
            if (fill >= 1 && fill <= fills)
                first = std::min<size_t>(first, fill - 1);
        }
        bool reaches = false;
        for (size_t index = parts.FirstArea; index < parts.EndArea; ++index) {
            const sFilledArea& area = shape.Outline.Areas[index];
            if (area.Fill < 1 || area.Fill > fills)
                continue;
            Lines.Clear();
            Flatten(area.Contours, transform, true, Lines);
            if (!ReachRows(Lines, 1, Top, Bottom))
                continue;
            reaches = true;
            end = std::max<size_t>(end, area.Fill);
            Compound.styles(static_cast<int>(area.Fill - 1 - first), -1);
            for (size_t i = 0; i < Lines.Count(); ++i) {
                sPolyline line = Lines[i];
                Compound.move_to_d(line.Points[0].X, line.Points[0].Y);
                for (size_t j = 1; j < line.Count; ++j)
                    Compound.line_to_d(line.Points[j].X, line.Points[j].Y);
                Compound.line_to_d(line.Points[0].X, line.Points[0].Y);
            }
        }
        if (!reaches)
            return;
        Fills.Take(shape, first, end, transform, mix);
        agg::render_scanlines_compound_layered(Compound, scanline, base, Colors, Fills);
    }

    template <class tBase, class tScanline>
    void StrokeLines(tBase& base, tScanline& scanline, const sDrawnShape& shape, const sLayerParts& parts,
                     const sAffine& transform, const sColorMix& mix)
    {
        for (size_t index = parts.FirstStroke; index < parts.EndStroke; ++index) {
            const sStroke& stroke = shape.Outline.Strokes[index];
            if (stroke.Line < 1 || stroke.Line > shape.Shape.Lines.size())
                continue;
            const sLineStyle& style = shape.Shape.Lines[stroke.Line - 1];
            agg::rgba8 color = PremultipliedColor(mix.Apply(style.Color));
            if (color.a == 0 && !style.Filled)
                continue;
            sStrokeStyle pen;
            pen.Width = LineWidth(style, transform, Stage);
            pen.StartCap = style.StartCap;
            pen.EndCap = style.EndCap;
            pen.Join = style.Join;
            pen.MiterLimit = style.MiterLimit;
            pen.NoClose = style.NoClose;
            Lines.Clear();
            Flatten(stroke.Paths, transform, false, Lines);
            // Miters reach out at most MiterLimit half widths, square caps
            // half a diagonal.
            double reach = pen.Width / 2 * std::max(pen.MiterLimit, 1.5) + 1;
            if (!ReachRows(Lines, reach, Top, Bottom))
                continue;
            if (style.PixelHinting)
                HintToPixels(Lines, pen.Width);
            Rasterizer.reset();
            Rasterizer.clip_box(0, Top, Rows.width(), Bottom);
            Rasterizer.filling_rule(agg::fill_non_zero);
            cRasterizerSink sink(Rasterizer);
            for (size_t i = 0; i < Lines.Count(); ++i)
                Stroker.Stroke(Lines[i], pen, sink);
            if (!style.Filled) {
                agg::render_scanlines_aa_solid(Rasterizer, scanline, base, color);
                continue;
            }
            Fills.TakeLine(shape, stroke.Line, transform, mix);
            if (Fills.is_solid(0))
                agg::render_scanlines_aa_solid(Rasterizer, scanline, base, Fills.color(0));
            else
                agg::render_scanlines_aa(Rasterizer, scanline, base, Colors, Fills);
        }
    }

    void AddToMask(const sDrawItem& item)
    {
        sAffine transform = item.Matrix.Then(Stage);
        if (item.Shape == nullptr || !Drawable(transform))
            return;
        const sShapeOutline& outline = item.Shape->Outline;
        for (size_t layer = 0; layer < LayerCount(outline); ++layer) {
            if (!DrawnParts.Drawn(Index, layer))
                continue;
            sLayerParts parts = LayerParts(outline, layer);
            for (size_t area = parts.FirstArea; area < parts.EndArea; ++area) {
                Lines.Clear();
                Flatten(outline.Areas[area].Contours, transform, true, Lines);
                Masks.AddArea(Lines);
            }
        }
    }

    const sPixelArea Picture;
    agg::rendering_buffer Rows;  // of the target
    tPixels Pixels;
    cMaskStack& Masks;
    bool Gathering = false;  // the mask begun last is still being gathered
    const sAffine Stage;
    sAffine ToTarget;    // the stage, then to the target's pixels
    const int FirstRow, EndRow;  // of the band in the picture
    int Top = 0, Bottom = 0;     // of the band in the target
    cPolylines& Lines;
    cShapeFills& Fills;
    cLineStroker& Stroker;
    tCompoundRasterizer& Compound;
    tRasterizer& Rasterizer;
    agg::scanline_u8& Scanline;
    cHardScanline& HardScanline;
    agg::span_allocator<agg::rgba8>& Colors;
    cFrameRenderer::sBandTools& Tools;
    const bool AntiAliased;
    const std::vector<sPixelBox>& LayerBoxes;
    const cDrawnParts& DrawnParts;
    std::vector<sTarget> Open;  // the picture, then the layers open, innermost last
    size_t Index = 0;           // of the item drawn next
};

}  // namespace

int MachineThreads()
{
    return static_cast<int>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, DrawingBands));
}

cFrameRenderer::cFrameRenderer(int threads) : Threads(std::clamp(threads, 1, DrawingBands))
{
    for (int band = 0; band < DrawingBands; ++band)
        Tools.push_back(std::make_unique<sBandTools>());
}

cFrameRenderer::~cFrameRenderer() = default;

bool cFrameRenderer::Render(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBuffer& picture,
                            double maxWork)
{
    return Draw(list, stage, &background, picture, maxWork);
}

bool cFrameRenderer::RenderOver(const tDrawList& list, const sAffine& stage, cFrameBuffer& picture, double maxWork)
{
    return Draw(list, stage, nullptr, picture, maxWork);
}

bool cFrameRenderer::Draw(const tDrawList& list, const sAffine& stage, const uint32_t* background,
                          cFrameBuffer& picture, double maxWork)
{
    if (picture.Empty())
        return false;
    cDrawnParts parts = PartsWithinBudget(list, stage, picture.Width(), picture.Height(), maxWork);
    size_t drawn = parts.Items();
    // A layer's filters reach across bands: a frame with layers is drawn
    // as one band.
    bool layered = std::any_of(list.begin(), list.begin() + drawn,
                               [](const sDrawItem& item) { return item.Kind == eDrawKind::BeginLayer; });
    std::vector<sPixelBox> layerBoxes;
    if (layered)
        layerBoxes = LayerBoxes(list, drawn, stage, picture.Width(), picture.Height());
    int bands = layered ? 1 : std::min(DrawingBands, picture.Height());
    std::atomic<int> next{0};
    auto drawBands = [&] {
        for (int band = next++; band < bands; band = next++) {
            int top = picture.Height() * band / bands, bottom = picture.Height() * (band + 1) / bands;
            if (background != nullptr)
                std::fill(picture.Row(top), picture.Row(bottom), 0xFF000000 | (*background & 0xFFFFFF));
            cBandDrawer drawer(picture, stage, top, bottom, *Tools[band], AntiAliased, layerBoxes, parts);
            for (size_t i = 0; i < drawn; ++i)
                drawer.Draw(list[i]);
            drawer.Finish();
        }
    };
    std::vector<std::thread> workers;
    try {
        for (int worker = 1; worker < std::min(Threads, bands); ++worker)
            workers.emplace_back(drawBands);
    } catch (const std::system_error&) {
        // Fewer threads take the bands.
    }
    drawBands();
    for (std::thread& worker : workers)
        worker.join();
    return true;
}

bool RenderFrame(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBuffer& picture,
                 double maxWork, int threads)
{
    return cFrameRenderer(threads).Render(list, stage, background, picture, maxWork);
}
