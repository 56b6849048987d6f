#include "player/render/text_field_shapes.h"

#include <algorithm>

#include "player/swf/font.h"
#include "player/text/text_layout.h"
#include "player/timeline/clip_drawing.h"

namespace {

constexpr double Twips = 20;
constexpr double Gutter = TextFieldGutter * Twips;

struct sBox {
    double Left, Top, Right, Bottom;  // twips in the field's space
};

sFillStyle SolidFill(uint32_t rgb)
{
    sFillStyle fill;
    fill.Color = 0xFF000000 | rgb;
    return fill;
}

void AddRectangle(cClipDrawing& drawing, const sBox& box)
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

// The box the field shows: its bounds, or around its text when it sizes
// itself (keeping the side its text is aligned to; a wrapping field keeps
// its width).
sBox BoxOf(const sTextFieldLook& look, const sTextExtent& extent)
{
    sBox box{static_cast<double>(look.Bounds.XMin), static_cast<double>(look.Bounds.YMin),
             static_cast<double>(look.Bounds.XMax), static_cast<double>(look.Bounds.YMax)};
    if (look.AutoSize == eAutoSize::None)
        return box;
    box.Bottom = box.Top + extent.Height * Twips + 2 * Gutter;
    if (look.WordWrap)
        return box;
    double width = extent.Width * Twips + 2 * Gutter, spare = box.Right - box.Left - width;
    if (look.AutoSize == eAutoSize::Center)
        box.Left += spare / 2;
    else if (look.AutoSize == eAutoSize::Right)
        box.Left += spare;
    box.Right = box.Left + width;
    return box;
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

// The underlines of a line: one bar under each stretch of underlined
// characters of one colour and size.
void AddUnderlines(cClipDrawing& drawing, const sTextLayout& layout, const sTextLine& line,
                   const cFormattedText& text, double left, double baseline)
{
    size_t k = line.Begin;
    while (k < line.End) {
        const sTextFormat& format = text.Runs()[layout.Characters[k].Run].Format;
        size_t end = k + 1;
        while (end < line.End && layout.Characters[end].Run == layout.Characters[k].Run)
            ++end;
        if (format.Underline.value_or(false)) {
            double size = format.Size.value_or(12);
            double to = end < line.End ? layout.Characters[end].X : line.Width;
            double top = baseline + size * Twips / 8, height = std::max(Twips, size * Twips / 16);
            drawing.BeginFill(SolidFill(format.Color.value_or(0)));
            AddRectangle(drawing, {left + layout.Characters[k].X * Twips, top, left + to * Twips, top + height});
            drawing.EndFill();
        }
        k = end;
    }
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
    auto fonts = [&field](const sTextFormat& format) { return field.EmbeddedFont(format); };
    sTextLayout layout = LayOutText(look.Content, {field.WrapWidth(), look.Password}, fonts);
    sBox box = BoxOf(look, layout.Extent());

    cClipDrawing boxDrawing;
    if (look.Background) {
        boxDrawing.BeginFill(SolidFill(look.BackgroundColor));
        AddRectangle(boxDrawing, box);
        boxDrawing.EndFill();
    }
    if (look.Border) {
        sLineStyle hairline;
        hairline.Width = 0;
        hairline.PixelHinting = true;  // on whole pixels, as the box is
        hairline.Color = 0xFF000000 | look.BorderColor;
        boxDrawing.LineStyle(hairline);
        AddRectangle(boxDrawing, box);
    }
    kept.Shapes.Box = ShapeOf(boxDrawing);

    cClipDrawing underlines;
    bool clipped = look.HScroll > 0;
    size_t first = layout.Lines.empty() ? 0 : std::min<size_t>(std::max(look.Scroll, 1) - 1, layout.Lines.size() - 1);
    double scrolled = layout.Lines.empty() ? 0 : layout.Lines[first].Top * Twips;
    for (size_t i = first; i < layout.Lines.size() && kept.Drawn.Glyphs.size() < MaxFieldGlyphs; ++i) {
        const sTextLine& line = layout.Lines[i];
        double top = box.Top + Gutter + line.Top * Twips - scrolled;
        if (top + line.Height * Twips > box.Bottom)
            clipped = true;
        if (top >= box.Bottom)
            break;
        if (line.Begin == line.End)
            continue;
        const sTextFormat& paragraph = look.Content.Runs()[layout.Characters[line.Begin].Run].Format;
        double room = (box.Right - box.Left) / Twips - 2 * TextFieldGutter - line.Indent -
                      paragraph.RightMargin.value_or(0);
        eTextAlign align = paragraph.Align.value_or(eTextAlign::Left);
        double offset = align == eTextAlign::Center ? (room - line.Width) / 2
                        : align == eTextAlign::Right ? room - line.Width
                                                     : 0;
        double left = box.Left + Gutter + (line.Indent + offset - look.HScroll) * Twips;
        if (left < box.Left || left + line.Width * Twips > box.Right)
            clipped = true;
        double baseline = top + line.Ascent * Twips;
        for (size_t k = line.Begin; k < line.End && kept.Drawn.Glyphs.size() < MaxFieldGlyphs; ++k) {
            const sPlacedCharacter& placed = layout.Characters[k];
            double x = left + placed.X * Twips;
            if (x > box.Right)
                break;
            if (Blank(placed.Character))
                continue;
            const sTextFormat& format = look.Content.Runs()[placed.Run].Format;
            double em = DeviceGlyphEm;
            const sDrawnShape* shape = Glyph(field, format, placed.Character, kept.Shapes, em);
            if (shape == nullptr)
                continue;
            double scale = format.Size.value_or(12) * Twips / em;
            kept.Drawn.Glyphs.push_back({shape, {scale, 0, 0, scale, x, baseline}, Tint(format.Color.value_or(0))});
        }
        AddUnderlines(underlines, layout, line, look.Content, left, baseline);
    }
    kept.Shapes.Underlines = ShapeOf(underlines);
    if (kept.Shapes.Underlines != nullptr)
        kept.Drawn.Glyphs.push_back({kept.Shapes.Underlines.get(), sAffine(), sColorMix()});
    if (clipped) {
        cClipDrawing clip;
        clip.BeginFill(SolidFill(0));
        AddRectangle(clip, box);
        clip.EndFill();
        kept.Shapes.Clip = ShapeOf(clip);
    }
    kept.Drawn.Box = kept.Shapes.Box.get();
    kept.Drawn.Clip = kept.Shapes.Clip.get();
}
