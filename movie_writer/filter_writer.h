/*
 * Builds filter records as byte strings. Each record function fills its own writer, kind number
 * first, then the fields through the shared FilterRecord helpers, and FilterList joins the
 * finished strings. No record stores its length, so a reader finds the next one only if order,
 * widths and element counts are exact. Arguments are not checked; callers must keep them in range.
 */
#pragma once
// Filter records of PlaceObject3: a list is a count and the records; each
// record is its kind's number and fields. Sizes are in pixels, angles in
// radians, colours 0xAARRGGBB.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "movie_writer/swf_writer.h"

namespace FilterRecord {

// Alpha moves from the top of the number to the last byte: 0x80FF0000 is written as FF 00 00 80.
inline void Rgba(cBitWriter& writer, uint32_t argb)
{
    writer.U8(argb >> 16 & 0xFF);
    writer.U8(argb >> 8 & 0xFF);
    writer.U8(argb & 0xFF);
    writer.U8(argb >> 24);
}

inline void Fixed(cBitWriter& writer, double value)
{
    // 16.16 fixed point, cut towards zero: 0.785398 becomes 51471. The signed step keeps negative
    // values in two's complement; value must lie within -32768 to just under 32768.
    writer.U32(static_cast<uint32_t>(static_cast<int32_t>(value * 65536)));
}

inline void Float(cBitWriter& writer, float value)
{
    uint32_t bits;
    // Copies the bit pattern; a cast would convert the number to an integer instead.
    memcpy(&bits, &value, sizeof bits);
    writer.U32(bits);
}

// Blur, angle, distance and strength of the filters that cast light.
struct sLight {
    double Blur = 4;
    double Angle = 0.785398;
    double Distance = 4;
    double Strength = 1;
};

inline void Light(cBitWriter& writer, const sLight& light, bool angled)
{
    Fixed(writer, light.Blur);
    // Horizontal and vertical blur are separate fields, given the same value here.
    Fixed(writer, light.Blur);
    // A plain glow has no direction, so its record lacks these two fields altogether.
    if (angled) {
        Fixed(writer, light.Angle);
        Fixed(writer, light.Distance);
    }
    // 8.8 fixed point: 1 becomes 256, and strength must stay below 128.
    writer.U16(static_cast<uint16_t>(static_cast<int16_t>(light.Strength * 256)));
}

// The flags byte: inner, knockout, composite source (the object shows),
// and for bevels and gradients on top, then the passes.
inline void Flags(cBitWriter& writer, bool inner, bool knockout, bool hide, int passes, bool onTop, bool bevel)
{
    uint8_t flags = (inner ? 0x80 : 0) | (knockout ? 0x40 : 0) | (hide ? 0 : 0x20);
    // With bevel set, bit 0x10 means on top, leaving four bits for passes, so 16 would be stored
    // as 0. Otherwise passes take five bits.
    flags |= bevel ? ((onTop ? 0x10 : 0) | (passes & 0x0F)) : (passes & 0x1F);
    writer.U8(flags);
}

}  // namespace FilterRecord

inline std::string BlurFilter(double blur, int passes)
{
    cBitWriter writer;
    writer.U8(1);
    FilterRecord::Fixed(writer, blur);
    FilterRecord::Fixed(writer, blur);
    // Passes fill the upper five bits: 3 gives 0x18, and 32 would wrap to 0.
    writer.U8(static_cast<uint8_t>(passes << 3));
    return writer.Bytes;
}

// A drop shadow (angled) or glow in argb.
inline std::string ShadowFilter(bool angled, uint32_t argb, const FilterRecord::sLight& light, int passes,
                                bool inner = false, bool knockout = false, bool hide = false)
{
    cBitWriter writer;
    writer.U8(angled ? 0 : 2);
    FilterRecord::Rgba(writer, argb);
    FilterRecord::Light(writer, light, angled);
    FilterRecord::Flags(writer, inner, knockout, hide, passes, false, false);
    return writer.Bytes;
}

inline std::string BevelFilter(uint32_t highlight, uint32_t shadow, const FilterRecord::sLight& light, int passes,
                               bool inner = true, bool onTop = false)
{
    cBitWriter writer;
    writer.U8(3);
    FilterRecord::Rgba(writer, highlight);
    FilterRecord::Rgba(writer, shadow);
    FilterRecord::Light(writer, light, true);
    FilterRecord::Flags(writer, inner, false, false, passes, onTop, true);
    return writer.Bytes;
}

// A gradient glow (bevel false) or gradient bevel of colours at ratios.
inline std::string GradientFilter(bool bevel, const std::vector<uint32_t>& colors, const std::vector<uint8_t>& ratios,
                                  const FilterRecord::sLight& light, int passes, bool inner = false)
{
    cBitWriter writer;
    writer.U8(bevel ? 7 : 4);
    // This one count serves both arrays, so ratios must be as long as colors, with at most 255
    // entries.
    writer.U8(static_cast<uint8_t>(colors.size()));
    for (uint32_t color : colors)
        FilterRecord::Rgba(writer, color);
    for (uint8_t ratio : ratios)
        writer.U8(ratio);
    FilterRecord::Light(writer, light, true);
    // The glow also uses the bevel layout of the flags, hence true for both kinds.
    FilterRecord::Flags(writer, inner, false, false, passes, false, true);
    return writer.Bytes;
}

inline std::string ColorMatrixFilter(const std::vector<float>& matrix)
{
    cBitWriter writer;
    writer.U8(6);
    // No count is written: the format expects exactly 20 values, row by row.
    for (float value : matrix)
        FilterRecord::Float(writer, value);
    return writer.Bytes;
}

inline std::string ConvolutionFilter(uint8_t columns, uint8_t rows, const std::vector<float>& matrix, float divisor,
                                     float bias, uint32_t defaultColor, bool clamp, bool preserveAlpha)
{
    cBitWriter writer;
    writer.U8(5);
    writer.U8(columns);
    writer.U8(rows);
    FilterRecord::Float(writer, divisor);
    FilterRecord::Float(writer, bias);
    // Must hold columns times rows values, since the reader derives the length from those two
    // bytes.
    for (float value : matrix)
        FilterRecord::Float(writer, value);
    FilterRecord::Rgba(writer, defaultColor);
    writer.U8((clamp ? 0x02 : 0) | (preserveAlpha ? 0x01 : 0));
    return writer.Bytes;
}

inline std::string FilterList(const std::vector<std::string>& records)
{
    // The count is a single byte, so 255 records at most; an empty list gives one zero byte.
    std::string bytes(1, static_cast<char>(records.size()));
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}
