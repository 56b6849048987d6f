#include "player/render/gdiplus_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "player/render/frame_bitmap.h"
#include "player/render/gdiplus_picture_fill.h"
#include "player/render/gdiplus_objects.h"
#include "player/render/gdiplus_paths.h"
#include "player/render/gdiplus_session.h"

namespace {

using Gdiplus::Ok;

// Lines are at least one pixel wide (the thinnest lines are hairlines)
// and at most this wide.
constexpr double MinPenWidth = 1;
constexpr double MaxPenWidth = 1e5;
// Draws the items of one list onto a graphics object, keeping the clip of
// each mask open until its end.
class cListDrawer {
public:
    cListDrawer(Gdiplus::GpGraphics* graphics, const sAffine& stage) : Graphics(graphics), Stage(stage)
    {
        Gdiplus::GpSolidFill* brush = nullptr;
        Gdip::GdipCreateSolidFill(0, &brush);
        Brush.reset(brush);
        Gdiplus::GpPen* pen = nullptr;
        Gdip::GdipCreatePen1(0, 1, Gdiplus::UnitPixel, &pen);
        Pen.reset(pen);
        if (pen != nullptr) {
            Gdip::GdipSetPenLineCap197819(pen, Gdiplus::LineCapRound, Gdiplus::LineCapRound, Gdiplus::DashCapRound);
            Gdip::GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound);
        }
    }

    bool Ready() const { return Brush != nullptr && Pen != nullptr; }

    void Draw(const sDrawItem& item)
    {
        // Once the parts of a mask have all come, it clips.
        if (item.Kind != eDrawKind::MaskShape)
            ApplyMask();
        switch (item.Kind) {
        case eDrawKind::Shape:
            DrawShape(item);
            break;
        case eDrawKind::BeginMask:
            BeginMask(item);
            break;
        case eDrawKind::MaskShape:
            AddToMask(item);
            break;
        case eDrawKind::EndMask:
            EndMask();
            break;
        }
    }

private:
    void DrawShape(const sDrawItem& item)
    {
        sAffine transform = item.Matrix.Then(Stage);
        if (item.Shape == nullptr || !Drawable(transform))
            return;
        const sShape& shape = item.Shape->Shape;
        for (const sFilledArea& area : item.Shape->Outline.Areas) {
            if (area.Fill < 1 || area.Fill > shape.Fills.size())
                continue;
            const std::vector<sFillPicture>& pictures = item.Shape->Pictures.Fills;
            const sFillPicture* picture = area.Fill <= pictures.size() ? &pictures[area.Fill - 1] : nullptr;
            uint32_t color = item.Color.Apply(shape.Fills[area.Fill - 1].Color);
            tGpPath path = MakePath(area.Contours, transform, ePathEnds::Close);
            if (path == nullptr)
                continue;
            if (picture != nullptr && picture->Bitmap != nullptr)
                FillWithPicture(Graphics, path.get(), *picture, item.Color, transform);
            else if (Visible(color) && Gdip::GdipSetSolidFillColor(Brush.get(), color) == Ok)
                Gdip::GdipFillPath(Graphics, Brush.get(), path.get());
        }
        double widthScale = std::sqrt(std::fabs(transform.A * transform.D - transform.B * transform.C));
        for (const sStroke& stroke : item.Shape->Outline.Strokes) {
            if (stroke.Line < 1 || stroke.Line > shape.Lines.size())
                continue;
            const sLineStyle& style = shape.Lines[stroke.Line - 1];
            uint32_t color = item.Color.Apply(style.Color);
            double width = std::clamp(style.Width * widthScale, MinPenWidth, MaxPenWidth);
            tGpPath path = MakePath(stroke.Paths, transform, ePathEnds::AsDrawn);
            if (Visible(color) && path != nullptr && Gdip::GdipSetPenColor(Pen.get(), color) == Ok &&
                Gdip::GdipSetPenWidth(Pen.get(), static_cast<Gdiplus::REAL>(width)) == Ok)
                Gdip::GdipDrawPath(Graphics, Pen.get(), path.get());
        }
    }

    // What follows up to the matching end shows only inside the union of
    // the filled areas of the mask's shapes: this one and the MaskShape
    // items right after it. A mask without shapes shows nothing.
    void BeginMask(const sDrawItem& item)
    {
        Gdiplus::GraphicsState state = 0;
        if (Gdip::GdipSaveGraphics(Graphics, &state) != Ok) {
            Masks.push_back(std::nullopt);  // no clip that could not be undone
            return;
        }
        Masks.push_back(state);
        Gdiplus::GpRegion* region = nullptr;
        if (Gdip::GdipCreateRegion(&region) == Ok)
            PendingMask.reset(region);
        if (PendingMask == nullptr || Gdip::GdipSetEmpty(PendingMask.get()) != Ok) {
            PendingMask.reset();
            Gdip::GdipSetClipRect(Graphics, 0, 0, 0, 0, Gdiplus::CombineModeReplace);
            return;
        }
        AddToMask(item);
    }

    void AddToMask(const sDrawItem& item)
    {
        sAffine transform = item.Matrix.Then(Stage);
        if (PendingMask == nullptr || item.Shape == nullptr || !Drawable(transform))
            return;
        for (const sFilledArea& area : item.Shape->Outline.Areas) {
            tGpPath path = MakePath(area.Contours, transform, ePathEnds::Close);
            if (path != nullptr)
                Gdip::GdipCombineRegionPath(PendingMask.get(), path.get(), Gdiplus::CombineModeUnion);
        }
    }

    void ApplyMask()
    {
        if (PendingMask == nullptr)
            return;
        Gdip::GdipSetClipRegion(Graphics, PendingMask.get(), Gdiplus::CombineModeIntersect);
        PendingMask.reset();
    }

    void EndMask()
    {
        if (Masks.empty())
            return;
        if (Masks.back())
            Gdip::GdipRestoreGraphics(Graphics, *Masks.back());
        Masks.pop_back();
    }

    static bool Visible(uint32_t argb) { return (argb >> 24) != 0; }

    Gdiplus::GpGraphics* Graphics;
    const sAffine Stage;
    tGpBrush Brush;
    tGpPen Pen;
    std::vector<std::optional<Gdiplus::GraphicsState>> Masks;  // the state before each open mask
    tGpRegion PendingMask;  // the mask being gathered, not yet clipping
};

}  // namespace

bool RenderFrame(const tDrawList& list, const sAffine& stage, uint32_t background, cFrameBitmap& picture)
{
    if (picture.Empty() || !GdiplusReady())
        return false;
    // Filled here rather than by GDI+, before GDI+ takes the pixels: Wine's
    // GDI+ clears a picture pixel by pixel, 40 ms for 1920 × 1080.
    picture.Fill(0xFF000000 | (background & 0xFFFFFF));
    // GDI+ draws straight into the picture's pixels, taken as 32-bit RGB
    // without alpha: the background makes the picture opaque, and Wine's
    // GDI+ blends into this format in about a quarter less time than into
    // premultiplied ARGB (Windows' is fast with either).
    Gdiplus::GpBitmap* target = nullptr;
    if (Gdip::GdipCreateBitmapFromScan0(picture.Width(), picture.Height(), picture.Stride(),
                                        PixelFormat32bppRGB, reinterpret_cast<BYTE*>(picture.Row(0)),
                                        &target) != Ok)
        return false;
    tGpBitmap bitmap(target);
    Gdiplus::GpGraphics* created = nullptr;
    if (Gdip::GdipGetImageGraphicsContext(bitmap.get(), &created) != Ok)
        return false;
    tGpGraphics graphics(created);
    // Smooth edges, as the control's default quality has them (Wine's GDI+
    // leaves them hard).
    Gdip::GdipSetSmoothingMode(graphics.get(), Gdiplus::SmoothingModeAntiAlias);
    // Pixel edges lie on whole coordinates, as the movie's pixels do.
    Gdip::GdipSetPixelOffsetMode(graphics.get(), Gdiplus::PixelOffsetModeHalf);
    cListDrawer drawer(graphics.get(), stage);
    if (!drawer.Ready())
        return false;
    for (const sDrawItem& item : list)
        drawer.Draw(item);
    return true;
}
