#pragma once
// Pictures the drawing tests compare: Windows bitmap files read back, and
// the comparison with a reference picture that allows for anti-aliasing.
#include <cstdint>
#include <string>
#include <vector>

struct sPicture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;  // 0xRRGGBB, rows top-down

    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// Reads an uncompressed 24-bit Windows bitmap file (rows bottom-up or
// top-down); false with the reason when bytes are not one.
bool ReadPicture(const std::string& bytes, sPicture& picture, std::string& why);

// How far a picture may stray from its reference. Each channel of a pixel
// must lie within the range of that channel over the reference's 3×3
// neighbourhood of the pixel, widened by ChannelTolerance on either side.
// An anti-aliased edge pixel mixes the colours on its two sides, which that
// neighbourhood holds, so drawing libraries that smooth edges differently
// (Wine's GDI+ does not smooth filled areas at all, Windows' does) or place
// an edge half a pixel apart still agree, while a shape in the wrong place
// or colour, or a missing hole, fails over its whole area. At most
// MaxStrayShare of the pixels may fail. Features one pixel wide are beyond
// this comparison: the tests check hairlines pixel by pixel.
constexpr int ChannelTolerance = 48;
constexpr double MaxStrayShare = 0.005;

// Empty when picture matches reference; otherwise what differs.
std::string PictureDifference(const sPicture& picture, const sPicture& reference);
