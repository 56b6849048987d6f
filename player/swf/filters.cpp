#include "player/swf/filters.h"

#include <cstring>

namespace {

uint32_t ReadRgba(cBitReader& reader)
{
    uint32_t red = reader.U8(), green = reader.U8(), blue = reader.U8(), alpha = reader.U8();
    return alpha << 24 | red << 16 | green << 8 | blue;
}

double ReadFixed(cBitReader& reader)
{
    return static_cast<int32_t>(reader.U32()) / 65536.0;
}

double ReadFixed8(cBitReader& reader)
{
    return static_cast<int16_t>(reader.U16()) / 256.0;
}

float ReadFloat(cBitReader& reader)
{
    uint32_t bits = reader.U32();
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

// Blur sizes, angle, distance and strength, shared by shadows, bevels and
// gradient filters.
void ReadLight(cBitReader& reader, sFilter& filter, bool angled)
{
    filter.BlurX = ReadFixed(reader);
    filter.BlurY = ReadFixed(reader);
    if (angled) {
        filter.Angle = ReadFixed(reader);
        filter.Distance = ReadFixed(reader);
    }
    filter.Strength = ReadFixed8(reader);
}

// The flags byte: inner, knockout, composite source (clear when only the
// effect shows), then on top and four bits of passes, or five bits of
// passes.
void ReadFlags(cBitReader& reader, sFilter& filter, bool onTop)
{
    uint8_t flags = reader.U8();
    filter.Inner = (flags & 0x80) != 0;
    filter.Knockout = (flags & 0x40) != 0;
    filter.HideObject = (flags & 0x20) == 0;
    if (onTop) {
        filter.OnTop = (flags & 0x10) != 0;
        filter.Passes = flags & 0x0F;
    } else {
        filter.Passes = flags & 0x1F;
    }
}

bool ReadFilter(cBitReader& reader, sFilter& filter)
{
    uint8_t id = reader.U8();
    if (id > static_cast<uint8_t>(eFilterKind::GradientBevel))
        return false;
    filter.Kind = static_cast<eFilterKind>(id);
    switch (filter.Kind) {
    case eFilterKind::DropShadow:
        filter.Colors = {ReadRgba(reader)};
        ReadLight(reader, filter, true);
        ReadFlags(reader, filter, false);
        break;
    case eFilterKind::Blur:
        filter.BlurX = ReadFixed(reader);
        filter.BlurY = ReadFixed(reader);
        filter.Passes = reader.U8() >> 3;
        break;
    case eFilterKind::Glow:
        filter.Colors = {ReadRgba(reader)};
        ReadLight(reader, filter, false);
        ReadFlags(reader, filter, false);
        break;
    case eFilterKind::Bevel:
        filter.Colors = {ReadRgba(reader), ReadRgba(reader)};
        ReadLight(reader, filter, true);
        ReadFlags(reader, filter, true);
        break;
    case eFilterKind::GradientGlow:
    case eFilterKind::GradientBevel: {
        size_t count = reader.U8();
        for (size_t i = 0; i < count; ++i)
            filter.Colors.push_back(ReadRgba(reader));
        for (size_t i = 0; i < count; ++i)
            filter.Ratios.push_back(reader.U8());
        ReadLight(reader, filter, true);
        ReadFlags(reader, filter, true);
        break;
    }
    case eFilterKind::Convolution: {
        filter.Columns = reader.U8();
        filter.Rows = reader.U8();
        filter.Divisor = ReadFloat(reader);
        filter.Bias = ReadFloat(reader);
        for (int i = 0; i < filter.Columns * filter.Rows && !reader.Overrun(); ++i)
            filter.Matrix.push_back(ReadFloat(reader));
        filter.DefaultColor = ReadRgba(reader);
        uint8_t flags = reader.U8();
        filter.Clamp = (flags & 0x02) != 0;
        filter.PreserveAlpha = (flags & 0x01) != 0;
        break;
    }
    case eFilterKind::ColorMatrix:
        for (int i = 0; i < 20; ++i)
            filter.Matrix.push_back(ReadFloat(reader));
        break;
    }
    return !reader.Overrun();
}

}  // namespace

bool sFilter::operator==(const sFilter& other) const
{
    return Kind == other.Kind && Colors == other.Colors && Ratios == other.Ratios && BlurX == other.BlurX &&
           BlurY == other.BlurY && Angle == other.Angle && Distance == other.Distance &&
           Strength == other.Strength && Inner == other.Inner && Knockout == other.Knockout &&
           OnTop == other.OnTop && HideObject == other.HideObject && Passes == other.Passes &&
           Columns == other.Columns && Rows == other.Rows && Matrix == other.Matrix && Divisor == other.Divisor &&
           Bias == other.Bias && DefaultColor == other.DefaultColor && Clamp == other.Clamp &&
           PreserveAlpha == other.PreserveAlpha;
}

bool ReadFilterList(cBitReader& reader, std::vector<sFilter>& filters)
{
    filters.clear();
    size_t count = reader.U8();
    for (size_t i = 0; i < count; ++i) {
        sFilter filter;
        if (!ReadFilter(reader, filter))
            return false;
        filters.push_back(std::move(filter));
    }
    return !reader.Overrun();
}
