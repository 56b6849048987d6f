#pragma once
// Paints the demo's pictures into a 24-bit bitmap: gradients and filled
// outlines with soft edges (four sample rows per pixel row, exact cover
// along each row).
#include <cstdint>
#include <string>
#include <vector>

#include "demo/maker/geometry.h"
#include "image/bitmap.h"

class cCanvas {
public:
    // Throws std::runtime_error when the pixels cannot be had.
    cCanvas(int width, int height);
    ~cCanvas();
    cCanvas(const cCanvas&) = delete;
    cCanvas& operator=(const cCanvas&) = delete;

    // Colours are 0xRRGGBB.
    void VerticalGradient(int top, int bottom, uint32_t topColor, uint32_t bottomColor);
    // Fills what lies inside an odd number of outlines (so an outline
    // inside another makes a hole), with opacity from 0 to 1.
    void Fill(const std::vector<tOutline>& outlines, uint32_t color, double opacity = 1);

    // The picture as a Windows bitmap file.
    std::string BmpFile() const;

private:
    void Blend(int x, int y, uint32_t color, double amount);

    const int Width, Height;
    cBitmap Bitmap;
};
