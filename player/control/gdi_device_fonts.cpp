#include "player/control/gdi_device_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "player/swf/font.h"
#include "support/wide_text.h"

namespace {

// An outline larger than this is no glyph.
constexpr DWORD MaxOutlineBytes = 1u << 20;

double Value(const FIXED& fixed)
{
    return fixed.value + fixed.fract / 65536.0;
}

// A point of the outline in glyph units, y downwards.
sPoint PointOf(const POINTFX& point)
{
    return {Value(point.x), -Value(point.y)};
}

// The shape of glyph outlines: edges with the glyph's fill on one side,
// their bounds widened as they come.
class cGlyphShape {
public:
    explicit cGlyphShape(sShape& shape) : Shape(shape)
    {
        sFillStyle fill;
        fill.Color = GlyphFillColor;
        Shape.Fills.push_back(fill);
    }

    void Add(const sPoint& from, const sPoint& control, const sPoint& to, bool curved)
    {
        sShapeEdge edge;
        edge.From = from;
        edge.Control = control;
        edge.To = to;
        edge.Curved = curved;
        edge.Fill1 = 1;
        Shape.Edges.push_back(edge);
        for (const sPoint& point : {from, control, to}) {
            auto x = static_cast<int32_t>(std::floor(point.X)), y = static_cast<int32_t>(std::floor(point.Y));
            sTwipsRect& bounds = Shape.Bounds;
            bounds = Empty ? sTwipsRect{x, x + 1, y, y + 1}
                           : sTwipsRect{std::min(bounds.XMin, x), std::max(bounds.XMax, x + 1),
                                        std::min(bounds.YMin, y), std::max(bounds.YMax, y + 1)};
            Empty = false;
        }
        Shape.EdgeBounds = Shape.Bounds;
    }

private:
    sShape& Shape;
    bool Empty = true;
};

// Reads GGO_NATIVE outline data: contours of lines and quadratic
// B-splines, each closed back to its start.
void ReadOutline(const std::vector<char>& data, sShape& shape)
{
    cGlyphShape glyph(shape);
    size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= data.size()) {
        TTPOLYGONHEADER header;
        memcpy(&header, data.data() + at, sizeof(header));
        if (header.cb < sizeof(header) || header.cb > data.size() - at)
            return;
        size_t end = at + header.cb;
        sPoint start = PointOf(header.pfxStart), pen = start;
        size_t curve = at + sizeof(header);
        while (curve + offsetof(TTPOLYCURVE, apfx) <= end) {
            WORD type, count;
            memcpy(&type, data.data() + curve + offsetof(TTPOLYCURVE, wType), sizeof(type));
            memcpy(&count, data.data() + curve + offsetof(TTPOLYCURVE, cpfx), sizeof(count));
            size_t pointsAt = curve + offsetof(TTPOLYCURVE, apfx);
            if (count > (end - pointsAt) / sizeof(POINTFX))
                return;
            std::vector<POINTFX> points(count);
            memcpy(points.data(), data.data() + pointsAt, count * sizeof(POINTFX));
            for (WORD i = 0; i < count; ++i) {
                sPoint point = PointOf(points[i]);
                if (type != TT_PRIM_QSPLINE) {
                    glyph.Add(pen, point, point, false);
                    pen = point;
                    continue;
                }
                if (i + 1 == count)
                    break;  // the last point ends the spline's last piece
                sPoint next = PointOf(points[i + 1]);
                sPoint to = i + 2 == count ? next : sPoint{(point.X + next.X) / 2, (point.Y + next.Y) / 2};
                glyph.Add(pen, point, to, true);
                pen = to;
            }
            curve = pointsAt + count * sizeof(POINTFX);
        }
        if (pen.X != start.X || pen.Y != start.Y)
            glyph.Add(pen, start, start, false);
        at = end;
    }
}

// The metric-compatible face standing in for a common one, or nothing.
std::string SubstituteFace(const std::string& face)
{
    static const std::pair<const char*, const char*> substitutes[] = {
        {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
    for (const auto& [common, substitute] : substitutes)
        if (_stricmp(face.c_str(), common) == 0)
            return substitute;
    return std::string();
}

}  // namespace

cGdiDeviceFonts::cGdiDeviceFonts() : Context(CreateCompatibleDC(nullptr)) {}

cGdiDeviceFonts::~cGdiDeviceFonts()
{
    if (Context != nullptr)
        DeleteDC(Context);
    for (auto& [key, font] : Fonts)
        if (font != nullptr)
            DeleteObject(font);
}

HFONT cGdiDeviceFonts::FontOf(const std::string& face, bool bold, bool italic)
{
    auto [kept, made] = Fonts.try_emplace({face, bold, italic}, nullptr);
    if (!made)
        return kept->second;
    kept->second = MakeFont(face, bold, italic);
    // Systems without the usual faces (Wine's) have metric-compatible ones
    // under other names.
    std::string substitute = SubstituteFace(face);
    if (kept->second != nullptr && !substitute.empty() && !HasFace(kept->second, face)) {
        DeleteObject(kept->second);
        kept->second = MakeFont(substitute, bold, italic);
    }
    return kept->second;
}

HFONT cGdiDeviceFonts::MakeFont(const std::string& face, bool bold, bool italic)
{
    std::wstring name = WideText(face, eTextCoding::Utf8);
    if (name.size() >= LF_FACESIZE)
        name.resize(LF_FACESIZE - 1);
    LOGFONTW font = {};
    font.lfHeight = -static_cast<LONG>(DeviceGlyphEm);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    wcsncpy(font.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

bool cGdiDeviceFonts::HasFace(HFONT font, const std::string& face)
{
    if (Context == nullptr)
        return false;
    SelectObject(Context, font);
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(Context, LF_FACESIZE, chosen);
    return _wcsicmp(chosen, WideText(face, eTextCoding::Utf8).c_str()) == 0;
}

bool cGdiDeviceFonts::Glyph(const std::string& face, bool bold, bool italic, char32_t c, sShape& glyph)
{
    HFONT font = FontOf(face, bold, italic);
    if (Context == nullptr || font == nullptr || c > 0xFFFF)
        return false;
    SelectObject(Context, font);
    MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics;
    UINT format = GGO_NATIVE | GGO_UNHINTED;
    DWORD size = GetGlyphOutlineW(Context, static_cast<UINT>(c), format, &metrics, 0, nullptr, &identity);
    if (size == GDI_ERROR || size == 0 || size > MaxOutlineBytes)
        return false;
    std::vector<char> data(size);
    if (GetGlyphOutlineW(Context, static_cast<UINT>(c), format, &metrics, size, data.data(), &identity) == GDI_ERROR)
        return false;
    ReadOutline(data, glyph);
    return !glyph.Edges.empty();
}
