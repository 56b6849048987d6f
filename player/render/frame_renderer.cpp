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

#include "player/render/fill_spans.h"
#include "player/render/frame_buffer.h"
#include "player/render/gradient_spans.h"
#include "player/render/line_stroker.h"
#include "player/render/mask_stack.h"
#include "player/render/packed_pixels.h"
#include "player/render/pixel_paths.h"

namespace {

using tPixels = cPackedPixels;
using tMaskedPixels = agg::pixfmt_amask_adaptor<tPixels, agg::amask_no_clip_gray8>;
using tCompoundRasterizer = agg::rasterizer_compound_aa<agg::rasterizer_sl_clip_dbl>;
using tRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// Lines are at least one pixel wide (width 0 is a hairline) and at most
// this wide.
constexpr double MinLineWidth = 1;
constexpr double MaxLineWidth = 1e5;

double ScaleOf(const sAffine& transform)
{
    return std::sqrt(std::fabs(transform.A * transform.D - transform.B * transform.C));
}

// A line's width in pixels drawn through transform; lines that keep their
// width are sized by the stage alone.
double LineWidth(const sLineStyle& style, const sAffine& transform, const sAffine& stage)
{
    bool keepsWidth = style.NoHorizontalScale || style.NoVerticalScale;
    return std::clamp(style.Width * ScaleOf(keepsWidth ? stage : transform), MinLineWidth, MaxLineWidth);
}

// The fills of one shape as the compound rasterizer asks for them, by
// style number (the fill's index from 0): solid colours, or the spans of a
// bitmap or gradient. A fill whose matrix flattens it is transparent; a
// bitmap the movie does not hold shows the stand-in colour.
class cShapeFills {
public:
    // Takes the fills of shape; the memory of the ones before is kept.
    void Take(const sDrawnShape& shape, const sAffine& toPixels, const sColorMix& mix)
    {
        const std::vector<sFillPicture>& pictures = shape.Pictures.Fills;
        Fills.clear();
        for (size_t i = 0; i < shape.Shape.Fills.size(); ++i)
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
};

namespace {

// Draws the items of a draw list into the rows of one band of the picture.
class cBandDrawer {
public:
    // Draws the rows top to bottom (not included) of picture with tools,
    // anti-aliased or not.
    cBandDrawer(cFrameBuffer& picture, const sAffine& stage, int top, int bottom, cFrameRenderer::sBandTools& tools,
                bool antiAliased)
        : Rows(reinterpret_cast<agg::int8u*>(picture.Row(0)), picture.Width(), picture.Height(), picture.Stride()),
          Pixels(Rows), Masks(tools.Masks), Stage(stage), FirstRow(top), EndRow(bottom), Lines(tools.Lines),
          Fills(tools.Fills), Stroker(tools.Stroker), Compound(tools.Compound), Rasterizer(tools.Rasterizer),
          Scanline(tools.Scanline), HardScanline(tools.HardScanline), Colors(tools.Colors), AntiAliased(antiAliased)
    {
        Masks.Reset(picture.Width(), picture.Height(), top, bottom);
        Stroker.NewFrame();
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
        }
    }

private:
    void DrawShape(const sDrawItem& item)
    {
        sAffine transform = item.Matrix.Then(Stage);
        if (item.Shape == nullptr || !Drawable(transform) || Masks.HidesAll())
            return;
        if (uint8_t* cover = Masks.Top()) {
            agg::rendering_buffer coverRows(cover, Rows.width(), Rows.height(), Rows.width());
            agg::amask_no_clip_gray8 mask(coverRows);
            tMaskedPixels masked(Pixels, mask);
            agg::renderer_base<tMaskedPixels> base(masked);
            Paint(base, *item.Shape, transform, item.Color);
        } else {
            agg::renderer_base<tPixels> base(Pixels);
            Paint(base, *item.Shape, transform, item.Color);
        }
    }

    template <class tBase>
    void Paint(tBase& base, const sDrawnShape& shape, const sAffine& transform, const sColorMix& mix)
    {
        if (AntiAliased) {
            FillAreas(base, Scanline, shape, transform, mix);
            StrokeLines(base, Scanline, shape, transform, mix);
        } else {
            FillAreas(base, HardScanline, shape, transform, mix);
            StrokeLines(base, HardScanline, shape, transform, mix);
        }
    }

    template <class tBase, class tScanline>
    void FillAreas(tBase& base, tScanline& scanline, const sDrawnShape& shape, const sAffine& transform,
                   const sColorMix& mix)
    {
        Compound.reset();
        Compound.clip_box(0, FirstRow, Rows.width(), EndRow);
        // Later style groups draw over earlier ones: higher numbers first.
        Compound.layer_order(agg::layer_inverse);
        Compound.filling_rule(agg::fill_even_odd);
        size_t fills = shape.Shape.Fills.size();
        bool reaches = false;
        for (const sFilledArea& area : shape.Outline.Areas) {
            if (area.Fill < 1 || area.Fill > fills)
                continue;
            Lines.Clear();
            Flatten(area.Contours, transform, true, Lines);
            if (!ReachRows(Lines, 1, FirstRow, EndRow))
                continue;
            reaches = true;
            Compound.styles(static_cast<int>(area.Fill - 1), -1);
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
        Fills.Take(shape, transform, mix);
        agg::render_scanlines_compound_layered(Compound, scanline, base, Colors, Fills);
    }

    template <class tBase, class tScanline>
    void StrokeLines(tBase& base, tScanline& scanline, const sDrawnShape& shape, const sAffine& transform,
                     const sColorMix& mix)
    {
        for (const sStroke& stroke : shape.Outline.Strokes) {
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
            if (!ReachRows(Lines, reach, FirstRow, EndRow))
                continue;
            if (style.PixelHinting)
                HintToPixels(Lines, pen.Width);
            Rasterizer.reset();
            Rasterizer.clip_box(0, FirstRow, Rows.width(), EndRow);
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
        for (const sFilledArea& area : item.Shape->Outline.Areas) {
            Lines.Clear();
            Flatten(area.Contours, transform, true, Lines);
            Masks.AddArea(Lines);
        }
    }

    agg::rendering_buffer Rows;
    tPixels Pixels;
    cMaskStack& Masks;
    bool Gathering = false;  // the mask begun last is still being gathered
    const sAffine Stage;
    const int FirstRow, EndRow;
    cPolylines& Lines;
    cShapeFills& Fills;
    cLineStroker& Stroker;
    tCompoundRasterizer& Compound;
    tRasterizer& Rasterizer;
    agg::scanline_u8& Scanline;
    cHardScanline& HardScanline;
    agg::span_allocator<agg::rgba8>& Colors;
    const bool AntiAliased;
};

// The number of items at the head of list whose shapes take, all
// together, at most maxWork to rasterize into picture: those drawn.
size_t ItemsWithinBudget(const tDrawList& list, const sAffine& stage, const cFrameBuffer& picture, double maxWork)
{
    // An edge crossing the whole picture costs no more than that.
    double limit = 2.0 * (picture.Width() + picture.Height());
    double left = maxWork;
    for (size_t i = 0; i < list.size(); ++i) {
        const sDrawItem& item = list[i];
        sAffine transform = item.Matrix.Then(stage);
        if (item.Shape == nullptr || !Drawable(transform))
            continue;
        double work = 0;
        for (const sFilledArea& area : item.Shape->Outline.Areas)
            work += RasterWork(area.Contours, transform, 0, limit);
        const std::vector<sLineStyle>& lines = item.Shape->Shape.Lines;
        for (const sStroke& stroke : item.Shape->Outline.Strokes) {
            if (item.Kind != eDrawKind::Shape || stroke.Line < 1 || stroke.Line > lines.size())
                continue;
            work += 2 * RasterWork(stroke.Paths, transform, LineWidth(lines[stroke.Line - 1], transform, stage), limit);
        }
        if (work > left)
            return i;
        left -= work;
    }
    return list.size();
}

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
    if (picture.Empty())
        return false;
    size_t drawn = ItemsWithinBudget(list, stage, picture, maxWork);
    int bands = std::min(DrawingBands, picture.Height());
    std::atomic<int> next{0};
    auto drawBands = [&] {
        for (int band = next++; band < bands; band = next++) {
            int top = picture.Height() * band / bands, bottom = picture.Height() * (band + 1) / bands;
            std::fill(picture.Row(top), picture.Row(bottom), 0xFF000000 | (background & 0xFFFFFF));
            cBandDrawer drawer(picture, stage, top, bottom, *Tools[band], AntiAliased);
            for (size_t i = 0; i < drawn; ++i)
                drawer.Draw(list[i]);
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
