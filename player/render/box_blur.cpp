#include "player/render/box_blur.h"

#include <algorithm>
#include <cstring>
#include <vector>


namespace {

// A mean of window values as (sum × Factor + half) >> 16, exact for a
// window of one.
uint32_t MeanFactor(int radius)
{
    return (1u << 16) / static_cast<uint32_t>(2 * radius + 1);
}

uint8_t Mean(uint32_t sum, uint32_t factor)
{
    return static_cast<uint8_t>(std::min<uint32_t>(255, (sum * factor + 0x8000) >> 16));
}

// One pass along each row of channels-byte pixels.
template <int tChannels>
void BlurRows(uint8_t* data, int width, int height, size_t rowBytes, int radius)
{
    const uint32_t factor = MeanFactor(radius);
    std::vector<uint8_t> line(static_cast<size_t>(width) * tChannels);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + static_cast<size_t>(y) * rowBytes;
        memcpy(line.data(), row, line.size());
        uint32_t sums[tChannels] = {};
        for (int x = 0; x <= radius && x < width; ++x) {
            for (int c = 0; c < tChannels; ++c)
                sums[c] += line[x * tChannels + c];
        }
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < tChannels; ++c)
                row[x * tChannels + c] = Mean(sums[c], factor);
            int entering = x + radius + 1, leaving = x - radius;
            for (int c = 0; c < tChannels; ++c) {
                if (entering < width)
                    sums[c] += line[entering * tChannels + c];
                if (leaving >= 0)
                    sums[c] -= line[leaving * tChannels + c];
            }
        }
    }
}

// One pass down every column at once, row by row, so that memory is read
// in order: a running sum a channel of each column. The column's original
// values are needed after they were replaced: the rows of the window are
// kept in a ring of 2 radius + 2 rows.
template <int tChannels>
void BlurColumns(uint8_t* data, int width, int height, size_t rowBytes, int radius)
{
    const uint32_t factor = MeanFactor(radius);
    const size_t values = static_cast<size_t>(width) * tChannels;
    const int ringRows = std::min(height, 2 * radius + 2);
    std::vector<uint8_t> ring(values * ringRows);
    std::vector<uint32_t> sums(values, 0);
    auto original = [&](int y) { return ring.data() + values * static_cast<size_t>(y % ringRows); };
    auto row = [&](int y) { return data + static_cast<size_t>(y) * rowBytes; };
    int copied = 0;  // rows copied into the ring so far
    auto copyUpTo = [&](int limit) {
        for (; copied < std::min(limit, height); ++copied)
            memcpy(original(copied), row(copied), values);
    };
    copyUpTo(radius + 1);
    for (int y = 0; y <= radius && y < height; ++y) {
        const uint8_t* in = original(y);
        for (size_t i = 0; i < values; ++i)
            sums[i] += in[i];
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* out = row(y);
        for (size_t i = 0; i < values; ++i)
            out[i] = Mean(sums[i], factor);
        int entering = y + radius + 1, leaving = y - radius;
        copyUpTo(entering + 1);
        if (entering < height) {
            const uint8_t* in = original(entering);
            for (size_t i = 0; i < values; ++i)
                sums[i] += in[i];
        }
        if (leaving >= 0) {
            const uint8_t* gone = original(leaving);
            for (size_t i = 0; i < values; ++i)
                sums[i] -= gone[i];
        }
    }
}

template <int tChannels>
void Blur(uint8_t* data, int width, int height, size_t rowBytes, int radiusX, int radiusY, int passes)
{
    if (width <= 0 || height <= 0)
        return;
    radiusX = std::clamp(radiusX, 0, MaxBlurRadius);
    radiusY = std::clamp(radiusY, 0, MaxBlurRadius);
    for (int pass = 0; pass < passes; ++pass) {
        if (radiusX > 0)
            BlurRows<tChannels>(data, width, height, rowBytes, radiusX);
        if (radiusY > 0)
            BlurColumns<tChannels>(data, width, height, rowBytes, radiusY);
    }
}

}  // namespace

void BlurPlane(uint8_t* plane, int width, int height, int radiusX, int radiusY, int passes)
{
    Blur<1>(plane, width, height, static_cast<size_t>(width), radiusX, radiusY, passes);
}

void BlurPixels(const sPixelArea& area, int radiusX, int radiusY, int passes)
{
    Blur<4>(reinterpret_cast<uint8_t*>(area.Pixels), area.Width, area.Height, area.Stride * 4, radiusX, radiusY,
            passes);
}
