#include "player/swf/shape_styles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "player/swf/records.h"

namespace {

namespace FillType {
constexpr uint8_t Solid = 0x00, LinearGradient = 0x10, RadialGradient = 0x12, FocalGradient = 0x13;
constexpr uint8_t FirstBitmap = 0x40, LastBitmap = 0x43;
}  // namespace FillType

// The average of a gradient's colour over the ratios 0 to 255: between two
// stops the colour blends linearly, before the first and after the last
// stop their colours hold. Ratios that go backwards count as their
// predecessor's. A gradient without stops is opaque black.
uint32_t AverageColor(const std::vector<sGradientStop>& stops)
{
    if (stops.empty())
        return EmptyGradientColor;
    double sums[4] = {};  // by shift: blue, green, red, alpha
    auto add = [&](uint32_t first, uint32_t second, double weight) {
        for (int channel = 0; channel < 4; ++channel) {
            double a = (first >> (8 * channel)) & 0xFF, b = (second >> (8 * channel)) & 0xFF;
            sums[channel] += (a + b) / 2 * weight;
        }
    };
    int previous = stops.front().Ratio;
    add(stops.front().Color, stops.front().Color, previous);
    for (size_t i = 1; i < stops.size(); ++i) {
        int ratio = std::max<int>(stops[i].Ratio, previous);
        add(stops[i - 1].Color, stops[i].Color, ratio - previous);
        previous = ratio;
    }
    add(stops.back().Color, stops.back().Color, 255 - previous);
    uint32_t color = 0;
    for (int channel = 0; channel < 4; ++channel)
        color |= static_cast<uint32_t>(std::lround(sums[channel] / 255)) << (8 * channel);
    return color;
}

// Reads a gradient after its matrices: a byte whose low four bits count
// the records (shapes keep the spread in its top two bits and the
// interpolation in the two below), the records (a
// ratio and a colour, twice in morphs), and the focal point of focal
// gradients. Sets the stops, the spread, the focal point and the stand-in
// colours.
void ReadGradient(cBitReader& reader, uint8_t type, const sStyleFormat& format, sFillStyle& start, sFillStyle& end)
{
    uint8_t head = reader.U8();
    unsigned count = head & 0x0F;
    unsigned spread = format.Morph ? 0 : head >> 6;
    start.Spread = spread == 1 ? eGradientSpread::Reflect : spread == 2 ? eGradientSpread::Repeat : eGradientSpread::Pad;
    start.LinearRgb = !format.Morph && (head >> 4 & 3) == 1;
    for (unsigned i = 0; i < count; ++i) {
        uint8_t ratio = reader.U8();
        start.Stops.push_back({ratio, ReadColor(reader, format.Alpha)});
        if (format.Morph) {
            ratio = reader.U8();
            end.Stops.push_back({ratio, ReadColor(reader, format.Alpha)});
        }
    }
    if (type == FillType::FocalGradient)
        start.Focus = std::clamp(static_cast<int16_t>(reader.U16()) / 256.0, -1.0, 1.0);
    start.Color = AverageColor(start.Stops);
    end.Spread = start.Spread;
    end.LinearRgb = start.LinearRgb;
    end.Focus = start.Focus;
    if (!format.Morph)
        end.Stops = start.Stops;
    end.Color = AverageColor(end.Stops);
}

// One fill style into start and end (the same for shapes); false for a
// type this reader does not know, after which nothing more can be read.
bool ReadFillStyle(cBitReader& reader, const sStyleFormat& format, sFillStyle& start, sFillStyle& end)
{
    uint8_t type = reader.U8();
    if (type == FillType::Solid) {
        start.Kind = end.Kind = eFillKind::Solid;
        start.Color = ReadColor(reader, format.Alpha);
        end.Color = format.Morph ? ReadColor(reader, format.Alpha) : start.Color;
        return true;
    }
    if (type == FillType::LinearGradient || type == FillType::RadialGradient || type == FillType::FocalGradient) {
        start.Kind = end.Kind = eFillKind::Gradient;
        start.Radial = end.Radial = type != FillType::LinearGradient;
        start.Matrix = ReadMatrix(reader);
        end.Matrix = format.Morph ? ReadMatrix(reader) : start.Matrix;
        ReadGradient(reader, type, format, start, end);
        return true;
    }
    if (type >= FillType::FirstBitmap && type <= FillType::LastBitmap) {
        start.Kind = eFillKind::Bitmap;
        start.Color = BitmapStandInColor;
        start.BitmapId = reader.U16();
        start.Matrix = ReadMatrix(reader);
        // 0x40 repeating, 0x41 clipped, 0x42 and 0x43 the same unsmoothed.
        start.BitmapRepeats = (type & 0x01) == 0;
        start.BitmapSmoothed = (type & 0x02) == 0;
        end = start;
        if (format.Morph)
            end.Matrix = ReadMatrix(reader);
        return true;
    }
    return false;
}

eLineCap Cap(uint32_t bits)
{
    return bits == 1 ? eLineCap::None : bits == 2 ? eLineCap::Square : eLineCap::Round;
}

// One line style into start and end (the same for shapes).
bool ReadLineStyle(cBitReader& reader, const sStyleFormat& format, sLineStyle& start, sLineStyle& end)
{
    start.Width = reader.U16();
    end.Width = format.Morph ? reader.U16() : start.Width;
    bool hasFill = false;
    if (format.LineStyle2) {
        start.StartCap = Cap(reader.Bits(2));
        uint32_t join = reader.Bits(2);
        start.Join = join == 1 ? eLineJoin::Bevel : join == 2 ? eLineJoin::Miter : eLineJoin::Round;
        hasFill = reader.Bits(1) != 0;
        start.NoHorizontalScale = reader.Bits(1) != 0;
        start.NoVerticalScale = reader.Bits(1) != 0;
        start.PixelHinting = reader.Bits(1) != 0;
        reader.Bits(5);  // reserved
        start.NoClose = reader.Bits(1) != 0;
        start.EndCap = Cap(reader.Bits(2));
        if (start.Join == eLineJoin::Miter)
            start.MiterLimit = reader.U16() / 256.0;
        uint16_t endWidth = end.Width;
        end = start;
        end.Width = endWidth;
    }
    if (hasFill) {
        sFillStyle startFill, endFill;
        if (!ReadFillStyle(reader, format, startFill, endFill))
            return false;
        start.Color = startFill.Color;
        end.Color = endFill.Color;
        start.Filled = end.Filled = true;
        start.Fill = std::move(startFill);
        end.Fill = std::move(endFill);
        return true;
    }
    start.Color = ReadColor(reader, format.Alpha);
    end.Color = format.Morph ? ReadColor(reader, format.Alpha) : start.Color;
    return true;
}

size_t ReadCount(cBitReader& reader, const sStyleFormat& format)
{
    size_t count = reader.U8();
    if (count == 0xFF && format.ExtendedCounts)
        count = reader.U16();
    return count;
}

}  // namespace

uint32_t ReadColor(cBitReader& reader, bool alpha)
{
    uint32_t red = reader.U8(), green = reader.U8(), blue = reader.U8();
    uint32_t opacity = alpha ? reader.U8() : 0xFF;
    return opacity << 24 | red << 16 | green << 8 | blue;
}

bool ReadStyleArrays(cBitReader& reader, const sStyleFormat& format, sShape& start, sShape* end)
{
    reader.Align();
    size_t fills = ReadCount(reader, format);
    for (size_t i = 0; i < fills; ++i) {
        sFillStyle startFill, endFill;
        if (start.Fills.size() >= MaxShapeStyles || !ReadFillStyle(reader, format, startFill, endFill) ||
            reader.Overrun())
            return false;
        start.Fills.push_back(startFill);
        if (end != nullptr)
            end->Fills.push_back(endFill);
    }
    size_t lines = ReadCount(reader, format);
    for (size_t i = 0; i < lines; ++i) {
        sLineStyle startLine, endLine;
        if (start.Lines.size() >= MaxShapeStyles || !ReadLineStyle(reader, format, startLine, endLine) ||
            reader.Overrun())
            return false;
        start.Lines.push_back(startLine);
        if (end != nullptr)
            end->Lines.push_back(endLine);
    }
    return !reader.Overrun();
}
