#pragma once
// The filter list of a PlaceObject3 tag: drop shadows, blurs, glows,
// bevels, gradient glows and bevels, convolutions and colour matrices, as
// their records state them.
#include <cstdint>
#include <vector>

#include "player/swf/bit_reader.h"

enum class eFilterKind : uint8_t {
    DropShadow,
    Blur,
    Glow,
    Bevel,
    GradientGlow,
    Convolution,
    ColorMatrix,
    GradientBevel
};

struct sFilter {
    eFilterKind Kind = eFilterKind::Blur;
    // Colours as 0xAARRGGBB: a shadow's or glow's one; a bevel's shadow and
    // highlight; a gradient filter's colours, with their Ratios.
    std::vector<uint32_t> Colors;
    std::vector<uint8_t> Ratios;
    double BlurX = 0, BlurY = 0;  // pixels
    double Angle = 0;             // radians
    double Distance = 0;          // pixels
    double Strength = 1;
    bool Inner = false, Knockout = false, OnTop = false;
    bool HideObject = false;  // only the effect shows, not the object under it
    int Passes = 1;  // the quality
    // A convolution's matrix (Columns × Rows values, row by row) or a
    // colour matrix's 20 values.
    int Columns = 0, Rows = 0;
    std::vector<float> Matrix;
    float Divisor = 1, Bias = 0;
    uint32_t DefaultColor = 0;  // 0xAARRGGBB
    bool Clamp = false, PreserveAlpha = false;

    bool operator==(const sFilter& other) const;
    bool operator!=(const sFilter& other) const { return !(*this == other); }
};

// Reads a filter list (its count, then each filter); false when it is
// damaged or names a filter this reader does not know.
bool ReadFilterList(cBitReader& reader, std::vector<sFilter>& filters);
