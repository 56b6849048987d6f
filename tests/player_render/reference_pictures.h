#pragma once
// Pictures the drawing tests compare: Windows bitmap files read back, and
// their comparison with a reference picture, pixel by pixel: the renderer
// draws the same pixels in every build.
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

// The bytes of an uncompressed 24-bit Windows bitmap file of picture.
std::string PictureFile(const sPicture& picture);

// Empty when picture has the pixels of reference; otherwise what differs.
std::string PictureDifference(const sPicture& picture, const sPicture& reference);
