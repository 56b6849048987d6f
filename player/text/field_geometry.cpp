#include "player/text/field_geometry.h"

#include <algorithm>

#include "player/swf/swf_movie.h"

namespace {

constexpr double Gutter = TextFieldGutter * TwipsPerPixel;

sFieldBox BoxOf(const sTextFieldLook& look)
{
    return {static_cast<double>(look.Bounds.XMin), static_cast<double>(look.Bounds.YMin),
            static_cast<double>(look.Bounds.XMax), static_cast<double>(look.Bounds.YMax)};
}

}  // namespace

sFieldGeometry::sFieldGeometry(cTextField& field, const sTextFieldLook& look)
{
    auto fonts = [&field](const sTextFormat& format) { return field.EmbeddedFont(format); };
    Layout = LayOutText(look.Content, {field.WrapWidth(), look.Password}, fonts);
    if (Layout.Lines.empty() && look.Caret >= 0) {
        sTextLine line;
        line.Ascent = Ascent(field.NewTextFormat, field.EmbeddedFont(field.NewTextFormat));
        line.Height = LineHeight(field.NewTextFormat, field.EmbeddedFont(field.NewTextFormat));
        Layout.Lines.push_back(line);
    }
    Box = BoxOf(look);
    Clipped = look.HScroll > 0;
    if (Layout.Lines.empty())
        return;
    size_t first = std::min<size_t>(std::max(look.Scroll, 1) - 1, Layout.Lines.size() - 1);
    double scrolled = Layout.Lines[first].Top * TwipsPerPixel;
    for (size_t i = first; i < Layout.Lines.size(); ++i) {
        const sTextLine& line = Layout.Lines[i];
        double top = Box.Top + Gutter + line.Top * TwipsPerPixel - scrolled;
        // The first line shown is drawn however little of it fits; the
        // lines after it only when the box holds them whole.
        bool whole = top + line.Height * TwipsPerPixel <= Box.Bottom;
        if (!whole)
            Clipped = true;
        if (i > first && !whole)
            break;
        const sTextFormat& paragraph =
            line.Begin < line.End         ? look.Content.Runs()[Layout.Characters[line.Begin].Run].Format
            : look.Content.Runs().empty() ? field.NewTextFormat
                                          : look.Content.Runs().back().Format;
        double room = (Box.Right - Box.Left) / TwipsPerPixel - 2 * TextFieldGutter - line.Indent -
                      paragraph.RightMargin.value_or(0);
        eTextAlign align = paragraph.Align.value_or(eTextAlign::Left);
        double offset = align == eTextAlign::Center ? (room - line.Width) / 2
                        : align == eTextAlign::Right ? room - line.Width
                                                     : 0;
        double left = Box.Left + Gutter + (line.Indent + offset - look.HScroll) * TwipsPerPixel;
        if (left < Box.Left || left + line.Width * TwipsPerPixel > Box.Right)
            Clipped = true;
        Lines.push_back({&line, left, top, top + line.Ascent * TwipsPerPixel});
    }
}

bool sFieldGeometry::CharacterAt(double x, double y, size_t& index) const
{
    if (x < Box.Left || x > Box.Right || y < Box.Top || y > Box.Bottom)
        return false;
    for (const sShownLine& shown : Lines) {
        const sTextLine& line = *shown.Line;
        if (y < shown.Top || y >= shown.Top + line.Height * TwipsPerPixel)
            continue;
        for (size_t k = line.Begin; k < line.End; ++k) {
            double end = k + 1 < line.End ? Layout.Characters[k + 1].X : line.Width;
            if (x >= shown.Left + Layout.Characters[k].X * TwipsPerPixel && x < shown.Left + end * TwipsPerPixel) {
                index = Layout.Characters[k].Index;
                return true;
            }
        }
        return false;
    }
    return false;
}
