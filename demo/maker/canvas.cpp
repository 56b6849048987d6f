#include "demo/maker/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "image/bmp_file.h"

namespace {

constexpr int SampleRows = 4;

uint8_t Channel(uint32_t color, int shift)
{
    return static_cast<uint8_t>(color >> shift);
}

// The x positions where the outlines' edges cross the row at y.
std::vector<double> Crossings(const std::vector<tOutline>& outlines, double y)
{
    std::vector<double> crossings;
    for (const tOutline& outline : outlines) {
        for (size_t i = 0; i < outline.size(); ++i) {
            const sVertex& from = outline[i];
            const sVertex& to = outline[(i + 1) % outline.size()];
            if ((from.Y <= y) != (to.Y <= y))
                crossings.push_back(from.X + (y - from.Y) / (to.Y - from.Y) * (to.X - from.X));
        }
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

}  // namespace

cCanvas::cCanvas(int width, int height) : Width(width), Height(height)
{
    Bitmap.Header.biSize = sizeof(BitmapInfoHeader);
    Bitmap.Header.biWidth = width;
    Bitmap.Header.biHeight = height;
    Bitmap.Header.biPlanes = 1;
    Bitmap.Header.biBitCount = 24;
    Bitmap.Header.biCompression = BiRgb;
    if (width <= 0 || height <= 0 || !Bitmap.AllocatePixels())
        throw std::runtime_error("no memory for a picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    std::fill(Bitmap.Pixels, Bitmap.Pixels + size_t{Bitmap.RowBytes} * static_cast<size_t>(height), uint8_t{0});
}

cCanvas::~cCanvas()
{
    Bitmap.FreePixels();
}

void cCanvas::VerticalGradient(int top, int bottom, uint32_t topColor, uint32_t bottomColor)
{
    for (int y = std::max(top, 0); y < std::min(bottom, Height); ++y) {
        double along = bottom - top > 1 ? static_cast<double>(y - top) / (bottom - top - 1) : 0;
        uint32_t color = 0;
        for (int shift : {16, 8, 0}) {
            double value = Channel(topColor, shift) + along * (Channel(bottomColor, shift) - Channel(topColor, shift));
            color |= static_cast<uint32_t>(std::lround(value)) << shift;
        }
        for (int x = 0; x < Width; ++x)
            Blend(x, y, color, 1);
    }
}

void cCanvas::Fill(const std::vector<tOutline>& outlines, uint32_t color, double opacity)
{
    // How much of each pixel of the row the outlines cover, from 0 to 1.
    std::vector<double> cover(static_cast<size_t>(Width));
    for (int y = 0; y < Height; ++y) {
        std::fill(cover.begin(), cover.end(), 0.0);
        for (int sample = 0; sample < SampleRows; ++sample) {
            std::vector<double> crossings = Crossings(outlines, y + (sample + 0.5) / SampleRows);
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                double from = std::clamp(crossings[i], 0.0, static_cast<double>(Width));
                double to = std::clamp(crossings[i + 1], 0.0, static_cast<double>(Width));
                for (size_t x = static_cast<size_t>(from); x < cover.size() && x < to; ++x) {
                    double left = static_cast<double>(x);
                    cover[x] += (std::min(to, left + 1) - std::max(from, left)) / SampleRows;
                }
            }
        }
        for (int x = 0; x < Width; ++x) {
            double amount = std::min(cover[static_cast<size_t>(x)], 1.0) * opacity;
            if (amount > 0)
                Blend(x, y, color, amount);
        }
    }
}

std::string cCanvas::BmpFile() const
{
    return BmpFileBytes(Bitmap);
}

void cCanvas::Blend(int x, int y, uint32_t color, double amount)
{
    // Rows are stored bottom-up, each pixel blue, green, red.
    uint8_t* pixel =
        Bitmap.Pixels + size_t{Bitmap.RowBytes} * static_cast<size_t>(Height - 1 - y) + 3 * static_cast<size_t>(x);
    const int shifts[] = {0, 8, 16};
    for (int i = 0; i < 3; ++i)
        pixel[i] = static_cast<uint8_t>(std::lround(pixel[i] + amount * (Channel(color, shifts[i]) - pixel[i])));
}
