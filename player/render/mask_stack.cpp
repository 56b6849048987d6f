#include "player/render/mask_stack.h"

#include <agg_gamma_functions.h>
#include <agg_pixfmt_gray.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>

#include <algorithm>
#include <new>

void cMaskStack::Reset(int width, int height, int top, int bottom, bool antiAliased)
{
    Open = 0;
    PlaneWidth = width;
    PlaneHeight = height;
    FirstRow = top;
    EndRow = bottom;
    // Without smoothing a pixel is in the mask when its area mostly is, as
    // the renderer covers pixels of shapes then.
    if (antiAliased)
        Rasterizer.gamma(agg::gamma_none());
    else
        Rasterizer.gamma(agg::gamma_threshold(0.5));
}

void cMaskStack::Begin()
{
    if (Open == Planes.size())
        Planes.emplace_back();
    std::vector<uint8_t>& plane = Planes[Open++];
    try {
        // An empty plane marks a mask that hides everything, and a mask opened inside one is left
        // empty as well.
        if (Open > MaxOpenMasks || (Open > 1 && Planes[Open - 2].empty())) {
            plane.clear();
            return;
        }
        plane.resize(static_cast<size_t>(PlaneWidth) * PlaneHeight);
        // A reused plane still holds its old coverage, and resize does not clear it. Rows outside
        // the band stay stale.
        std::fill(plane.begin() + Row(FirstRow), plane.begin() + Row(EndRow), 0);
    } catch (const std::bad_alloc&) {
        plane = std::vector<uint8_t>();
    }
}

uint8_t* cMaskStack::Top()
{
    return Open > 0 && !Planes[Open - 1].empty() ? Planes[Open - 1].data() : nullptr;
}

void cMaskStack::AddArea(const cPolylines& area)
{
    uint8_t* cover = Top();
    if (cover == nullptr || !ReachRows(area, 1, FirstRow, EndRow))
        return;
    agg::rendering_buffer rows(cover, PlaneWidth, PlaneHeight, PlaneWidth);
    agg::pixfmt_gray8 pixels(rows);
    agg::renderer_base<agg::pixfmt_gray8> base(pixels);
    // Each call is rasterized by itself, so areas of separate calls that overlap do not cancel
    // under the even-odd rule.
    Rasterizer.reset();
    Rasterizer.clip_box(0, FirstRow, PlaneWidth, EndRow);
    Rasterizer.filling_rule(agg::fill_even_odd);
    for (size_t i = 0; i < area.Count(); ++i) {
        sPolyline line = area[i];
        Rasterizer.move_to_d(line.Points[0].X, line.Points[0].Y);
        for (size_t j = 1; j < line.Count; ++j)
            Rasterizer.line_to_d(line.Points[j].X, line.Points[j].Y);
        Rasterizer.close_polygon();
    }
    // Blending full coverage over what the mask holds: the union of the
    // areas, edges included.
    agg::render_scanlines_aa_solid(Rasterizer, Scanline, base, agg::gray8(255));
}

void cMaskStack::Finish()
{
    if (Open < 2 || Planes[Open - 1].empty())
        return;
    std::vector<uint8_t>& plane = Planes[Open - 1];
    const std::vector<uint8_t>& outer = Planes[Open - 2];
    // Adding 127 rounds to nearest: 128 inside 128 gives 16511 / 255 = 64. A second Finish would
    // darken the mask again.
    for (size_t i = Row(FirstRow); i < Row(EndRow); ++i)
        plane[i] = static_cast<uint8_t>((plane[i] * outer[i] + 127) / 255);
}

void cMaskStack::End()
{
    if (Open > 0)
        --Open;
}
