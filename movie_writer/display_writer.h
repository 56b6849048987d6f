#pragma once
// Display tags with everything a placement can carry: a full matrix
// (scale, rotation and skew, translation), a colour transform with alpha, a
// morph ratio, a name and a clip depth.
#include <cstdint>
#include <optional>
#include <string>

#include "movie_writer/shape_writer.h"
#include "movie_writer/swf_writer.h"

// Colour = colour × Multiply / 256 + Add per channel red, green, blue,
// alpha; values within ±16383.
struct sTestColorTransform {
    int16_t Multiply[4] = {256, 256, 256, 256};
    int16_t Add[4] = {0, 0, 0, 0};
};

struct sTestPlacement {
    uint16_t Depth = 1;
    int CharacterId = -1;  // -1: none
    bool Move = false;
    std::optional<sTestMatrix> Matrix;
    std::optional<sTestColorTransform> Color;
    std::optional<uint16_t> Ratio;
    std::string Name;
    uint16_t ClipDepth = 0;  // 0: no clip layer
    // With any of these the placement is a PlaceObject3.
    std::string Filters;  // a filter list (FilterList)
    std::optional<uint8_t> BlendMode;
    bool CacheAsBitmap = false;
};

inline void WriteColorTransform(cBitWriter& writer, const sTestColorTransform& color)
{
    bool multiplies = false, adds = false;
    unsigned bits = 1;
    for (int i = 0; i < 4; ++i) {
        multiplies = multiplies || color.Multiply[i] != 256;
        adds = adds || color.Add[i] != 0;
    }
    for (int i = 0; i < 4; ++i) {
        if (multiplies)
            bits = std::max(bits, SignedBits(color.Multiply[i]));
        if (adds)
            bits = std::max(bits, SignedBits(color.Add[i]));
    }
    writer.Align();
    writer.Bits(adds ? 1 : 0, 1);
    writer.Bits(multiplies ? 1 : 0, 1);
    writer.Bits(bits, 4);
    for (int i = 0; multiplies && i < 4; ++i)
        writer.Bits(static_cast<uint32_t>(color.Multiply[i]), bits);
    for (int i = 0; adds && i < 4; ++i)
        writer.Bits(static_cast<uint32_t>(color.Add[i]), bits);
    writer.Align();
}

// A PlaceObject2, or a PlaceObject3 when the placement has filters, a blend
// mode or bitmap caching.
inline std::string FullPlaceObject(const sTestPlacement& place)
{
    cBitWriter writer;
    uint8_t flags = (place.Move ? 0x01 : 0) | (place.CharacterId >= 0 ? 0x02 : 0) | (place.Matrix ? 0x04 : 0) |
                    (place.Color ? 0x08 : 0) | (place.Ratio ? 0x10 : 0) | (place.Name.empty() ? 0 : 0x20) |
                    (place.ClipDepth != 0 ? 0x40 : 0);
    writer.U8(flags);
    uint8_t more = (place.Filters.empty() ? 0 : 0x01) | (place.BlendMode ? 0x02 : 0) | (place.CacheAsBitmap ? 0x04 : 0);
    if (more != 0)
        writer.U8(more);
    writer.U16(place.Depth);
    if (place.CharacterId >= 0)
        writer.U16(static_cast<uint16_t>(place.CharacterId));
    if (place.Matrix)
        WriteMatrix(writer, *place.Matrix);
    if (place.Color)
        WriteColorTransform(writer, *place.Color);
    if (place.Ratio)
        writer.U16(*place.Ratio);
    for (char c : place.Name.empty() ? std::string() : place.Name + std::string(1, '\0'))
        writer.U8(static_cast<uint8_t>(c));
    if (place.ClipDepth != 0)
        writer.U16(place.ClipDepth);
    for (char c : place.Filters)
        writer.U8(static_cast<uint8_t>(c));
    if (place.BlendMode)
        writer.U8(*place.BlendMode);
    if (place.CacheAsBitmap)
        writer.U8(1);
    return Tag(more != 0 ? 70 : 26, writer.Bytes);
}

// SetBackgroundColor of 0xRRGGBB.
inline std::string BackgroundColor(uint32_t rgb)
{
    return Tag(9, std::string{static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)});
}
