#include "player/render/text_field_shapes.h"

#include <algorithm>
#include <vector>

#include "player/swf/font.h"
#include "player/swf/swf_movie.h"
#include "player/text/field_geometry.h"
#include "player/timeline/clip_drawing.h"

namespace {

constexpr uint32_t SelectionColor = 0xB5D5FF, CaretColor = 0x000000;

sFillStyle SolidFill(uint32_t rgb)
{
    sFillStyle fill;
    fill.Color = 0xFF000000 | rgb;
    return fill;
}

void AddRectangle(cClipDrawing& drawing, const sFieldBox& box)
{
    drawing.MoveTo(box.Left, box.Top);
    drawing.LineTo(box.Right, box.Top);
    drawing.LineTo(box.Right, box.Bottom);
    drawing.LineTo(box.Left, box.Bottom);
    drawing.LineTo(box.Left, box.Top);
}

std::unique_ptr<sDrawnShape> ShapeOf(const cClipDrawing& drawing)
{
    if (drawing.Empty())
        return nullptr;
    auto shape = std::make_unique<sDrawnShape>();
    shape->Shape = drawing.Shape();
    shape->Outline = BuildOutline(shape->Shape);
    return shape;
}

sColorMix Tint(uint32_t rgb)
{
    sColorMix tint;
    for (int channel = 0; channel < 3; ++channel)
        tint.Multiply[channel] = ((rgb >> (16 - 8 * channel)) & 0xFF) / 255.0;
    return tint;
}

bool Blank(char32_t c)
{
    return c == U'\r' || c == U' ' || c == U'\t';
}

// The background and the border.
cClipDrawing BoxDrawing(const sTextFieldLook& look, const sFieldBox& box)
{
    cClipDrawing drawing;
    if (look.Background) {
        drawing.BeginFill(SolidFill(look.BackgroundColor));
        AddRectangle(drawing, box);
        drawing.EndFill();
    }
    if (look.Border) {
        sLineStyle hairline;
        hairline.Width = 0;
        hairline.PixelHinting = true;  // on whole pixels, as the box is
        hairline.Color = 0xFF000000 | look.BorderColor;
        drawing.LineStyle(hairline);
        AddRectangle(drawing, box);
    }
    return drawing;
}

// Where character k of a line ends: where the next one starts, or the line's end.
double EndOf(const sTextLayout& layout, const sTextLine& line, size_t k)
{
    return k + 1 < line.End ? layout.Characters[k + 1].X : line.Width;
}

// The selected characters of a focused field, behind its text.
cClipDrawing SelectionDrawing(const sTextFieldLook& look, const sTextLayout& layout,
                              const std::vector<sShownLine>& lines)
{
    cClipDrawing drawing;
    if (look.SelectionEnd <= look.SelectionBegin)
        return drawing;
    drawing.BeginFill(SolidFill(SelectionColor));
    for (const sShownLine& shown : lines) {
        for (size_t k = shown.Line->Begin; k < shown.Line->End; ++k) {
            size_t index = layout.Characters[k].Index;
            if (index < look.SelectionBegin || index >= look.SelectionEnd)
                continue;
            AddRectangle(drawing, {shown.Left + layout.Characters[k].X * TwipsPerPixel, shown.Top,
                                   shown.Left + EndOf(layout, *shown.Line, k) * TwipsPerPixel,
                                   shown.Top + shown.Line->Height * TwipsPerPixel});
        }
    }
    drawing.EndFill();
    return drawing;
}

// Underlines (one bar under each stretch of underlined characters of one
// format) and the caret of a focused input field.
cClipDrawing MarksDrawing(const sTextFieldLook& look, const sTextLayout& layout, const std::vector<sShownLine>& lines)
{
    cClipDrawing drawing;
    const cFormattedText& text = look.Content;
    for (const sShownLine& shown : lines) {
        const sTextLine& line = *shown.Line;
        for (size_t k = line.Begin; k < line.End;) {
            const sTextFormat& format = text.Runs()[layout.Characters[k].Run].Format;
            size_t end = k + 1;
            while (end < line.End && layout.Characters[end].Run == layout.Characters[k].Run)
                ++end;
            if (format.Underline.value_or(false)) {
                double size = format.Size.value_or(12);
                double to = end < line.End ? layout.Characters[end].X : line.Width;
                double top = shown.Baseline + size * TwipsPerPixel / 8, height = std::max(TwipsPerPixel, size * TwipsPerPixel / 16);
                drawing.BeginFill(SolidFill(format.Color.value_or(0)));
                AddRectangle(drawing, {shown.Left + layout.Characters[k].X * TwipsPerPixel, top, shown.Left + to * TwipsPerPixel,
                                       top + height});
                drawing.EndFill();
            }
            k = end;
        }
    }
    if (look.Caret < 0)
        return drawing;
    // The caret stands before its character, or at the end of the last line.
    for (const sShownLine& shown : lines) {
        const sTextLine& line = *shown.Line;
        double x = -1;
        if (static_cast<size_t>(look.Caret) >= text.Length())
            x = &line == &layout.Lines.back() ? line.Width : -1;
        for (size_t k = line.Begin; k < line.End && x < 0; ++k)
            if (layout.Characters[k].Index == static_cast<size_t>(look.Caret))
                x = layout.Characters[k].X;
        if (x < 0)
            continue;
        drawing.BeginFill(SolidFill(CaretColor));
        AddRectangle(drawing, {shown.Left + x * TwipsPerPixel, shown.Top, shown.Left + x * TwipsPerPixel + TwipsPerPixel,
                               shown.Top + line.Height * TwipsPerPixel});
        drawing.EndFill();
        break;
    }
    return drawing;
}

}  // namespace

const sDrawnField& cTextFieldShapes::Find(cTextField& field)
{
    sTextFieldLook look = field.Look();
    auto [kept, made] = Fields.try_emplace(&field);
    kept->second.LastFrame = Frame;
    if (made || kept->second.Look != look) {
        Replaced.emplace_back(Frame, std::move(kept->second.Shapes));
        kept->second.Look = std::move(look);
        LayOut(field, kept->second);
    }
    return kept->second.Drawn;
}

void cTextFieldShapes::NewFrame()
{
    ++Frame;
    for (auto field = Fields.begin(); field != Fields.end();)
        field = field->second.LastFrame + 1 < Frame ? Fields.erase(field) : std::next(field);
    Replaced.erase(std::remove_if(Replaced.begin(), Replaced.end(),
                                  [this](const auto& replaced) { return replaced.first + 1 < Frame; }),
                   Replaced.end());
    for (auto glyph = DeviceGlyphs.begin(); glyph != DeviceGlyphs.end();) {
        bool unused = glyph->second.Shape.use_count() <= 1 && glyph->second.LastFrame + 1 < Frame;
        glyph = unused ? DeviceGlyphs.erase(glyph) : std::next(glyph);
    }
}

std::shared_ptr<const sDrawnShape> cTextFieldShapes::DeviceGlyph(const sTextFormat& format, char32_t c)
{
    tDeviceGlyphKey key{SystemFaceName(format.Font.value_or("")), format.Bold.value_or(false),
                        format.Italic.value_or(false), c};
    auto [kept, made] = DeviceGlyphs.try_emplace(key);
    kept->second.LastFrame = Frame;
    sShape glyph;
    if (made && DeviceFonts != nullptr && DeviceFonts->Glyph(std::get<0>(key), std::get<1>(key), std::get<2>(key), c, glyph) &&
        !glyph.Edges.empty()) {
        auto shape = std::make_shared<sDrawnShape>();
        shape->Outline = BuildOutline(glyph);
        shape->Shape = std::move(glyph);
        kept->second.Shape = std::move(shape);
    }
    return kept->second.Shape;
}

const sDrawnShape* cTextFieldShapes::Glyph(cTextField& field, const sTextFormat& format, char32_t c,
                                          sFieldShapes& shapes, double& em)
{
    const sFontInfo* info = field.EmbeddedFont(format);
    if (info == nullptr) {
        std::shared_ptr<const sDrawnShape> device = DeviceGlyph(format, c);
        em = DeviceGlyphEm;
        if (device != nullptr)
            shapes.DeviceGlyphs.push_back(device);
        return device.get();
    }
    auto font = std::find_if(shapes.Fonts.begin(), shapes.Fonts.end(),
                             [info](const auto& held) { return held.first == info; });
    if (font == shapes.Fonts.end())
        font = shapes.Fonts.insert(shapes.Fonts.end(), {info, Embedded(*info)});
    if (font->second == nullptr)
        return nullptr;
    em = font->second->EmSize;
    auto glyph = font->second->GlyphOfCode.find(c);
    bool found = glyph != font->second->GlyphOfCode.end() && glyph->second < font->second->Glyphs.size();
    return found ? &font->second->Glyphs[glyph->second] : nullptr;
}

void cTextFieldShapes::LayOut(cTextField& field, sKeptField& kept)
{
    const sTextFieldLook& look = kept.Look;
    kept.Drawn = sDrawnField();
    kept.Shapes = sFieldShapes();
    sFieldGeometry geometry(field, look);
    const sTextLayout& layout = geometry.Layout;
    const sFieldBox& box = geometry.Box;
    const std::vector<sShownLine>& lines = geometry.Lines;
    kept.Shapes.Box = ShapeOf(BoxDrawing(look, box));
    kept.Shapes.Highlight = ShapeOf(SelectionDrawing(look, layout, lines));
    if (kept.Shapes.Highlight != nullptr)
        kept.Drawn.Glyphs.push_back({kept.Shapes.Highlight.get(), sAffine(), sColorMix()});
    for (const sShownLine& line : lines) {
        for (size_t k = line.Line->Begin; k < line.Line->End && kept.Drawn.Glyphs.size() < MaxFieldGlyphs; ++k) {
            const sPlacedCharacter& placed = layout.Characters[k];
            double x = line.Left + placed.X * TwipsPerPixel;
            if (x > box.Right)
                break;
            if (Blank(placed.Character))
                continue;
            const sTextFormat& format = look.Content.Runs()[placed.Run].Format;
            double em = DeviceGlyphEm;
            const sDrawnShape* shape = Glyph(field, format, placed.Character, kept.Shapes, em);
            if (shape == nullptr)
                continue;
            double scale = format.Size.value_or(12) * TwipsPerPixel / em;
            kept.Drawn.Glyphs.push_back(
                {shape, {scale, 0, 0, scale, x, line.Baseline}, Tint(format.Color.value_or(0))});
        }
    }
    kept.Shapes.Marks = ShapeOf(MarksDrawing(look, layout, lines));
    if (kept.Shapes.Marks != nullptr)
        kept.Drawn.Glyphs.push_back({kept.Shapes.Marks.get(), sAffine(), sColorMix()});
    if (geometry.Clipped) {
        cClipDrawing clip;
        clip.BeginFill(SolidFill(0));
        AddRectangle(clip, box);
        clip.EndFill();
        kept.Shapes.Clip = ShapeOf(clip);
    }
    kept.Drawn.DeviceFonts = !look.EmbedFonts;
    kept.Drawn.Box = kept.Shapes.Box.get();
    kept.Drawn.Clip = kept.Shapes.Clip.get();
}
