#include "player/render/mask_stack.h"

#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

#include <new>

void cMaskStack::Begin()
{
    if (Open == Planes.size())
        Planes.emplace_back();
    std::vector<uint8_t>& plane = Planes[Open++];
    size_t size = static_cast<size_t>(PlaneWidth) * PlaneHeight;
    try {
        if (Open > MaxOpenMasks || (Open > 1 && Planes[Open - 2].empty()))
            plane.clear();
        else
            plane.assign(size, 0);
    } catch (const std::bad_alloc&) {
        plane = std::vector<uint8_t>();
    }
}

uint8_t* cMaskStack::Top()
{
    return Open > 0 && !Planes[Open - 1].empty() ? Planes[Open - 1].data() : nullptr;
}

void cMaskStack::AddArea(const std::vector<sPolyline>& area)
{
    uint8_t* cover = Top();
    if (cover == nullptr)
        return;
    agg::rendering_buffer rows(cover, PlaneWidth, PlaneHeight, PlaneWidth);
    agg::pixfmt_gray8 pixels(rows);
    agg::renderer_base<agg::pixfmt_gray8> base(pixels);
    agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
    rasterizer.clip_box(0, 0, PlaneWidth, PlaneHeight);
    rasterizer.filling_rule(agg::fill_even_odd);
    for (const sPolyline& line : area) {
        rasterizer.move_to_d(line.Points.front().X, line.Points.front().Y);
        for (size_t i = 1; i < line.Points.size(); ++i)
            rasterizer.line_to_d(line.Points[i].X, line.Points[i].Y);
        rasterizer.close_polygon();
    }
    // Blending full coverage over what the mask holds: the union of the
    // areas, edges included.
    agg::scanline_u8 scanline;
    agg::render_scanlines_aa_solid(rasterizer, scanline, base, agg::gray8(255));
}

void cMaskStack::Finish()
{
    if (Open < 2 || Planes[Open - 1].empty())
        return;
    std::vector<uint8_t>& plane = Planes[Open - 1];
    const std::vector<uint8_t>& outer = Planes[Open - 2];
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = static_cast<uint8_t>((plane[i] * outer[i] + 127) / 255);
}

void cMaskStack::End()
{
    if (Open > 0)
        --Open;
}
