#include "tests/player_render/reference_pictures.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

template <typename tValue>
tValue ReadAt(const std::string& bytes, size_t offset)
{
    tValue value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

int Channel(uint32_t rgb, int channel)
{
    return static_cast<int>(rgb >> (8 * channel) & 0xFF);
}

// Whether every channel of pixel lies within the reference's neighbourhood
// of x, y, widened by the tolerance.
bool WithinNeighbourhood(uint32_t pixel, const sPicture& reference, int x, int y)
{
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, reference.Height - 1); ++ny) {
            for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, reference.Width - 1); ++nx) {
                int value = Channel(reference.At(nx, ny), channel);
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
        int value = Channel(pixel, channel);
        if (value < low - ChannelTolerance || value > high + ChannelTolerance)
            return false;
    }
    return true;
}

}  // namespace

bool ReadPicture(const std::string& bytes, sPicture& picture, std::string& why)
{
    const size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    if (bytes.size() < headers || bytes[0] != 'B' || bytes[1] != 'M') {
        why = "not a Windows bitmap file";
        return false;
    }
    auto file = ReadAt<BITMAPFILEHEADER>(bytes, 0);
    auto info = ReadAt<BITMAPINFOHEADER>(bytes, sizeof(BITMAPFILEHEADER));
    if (info.biBitCount != 24 || info.biCompression != BI_RGB || info.biWidth <= 0 || info.biHeight == 0 ||
        info.biWidth > 16384 || info.biHeight > 16384 || info.biHeight < -16384) {
        why = "not an uncompressed 24-bit bitmap";
        return false;
    }
    int width = info.biWidth, height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    if (file.bfOffBits > bytes.size() || bytes.size() - file.bfOffBits < rowBytes * height) {
        why = "the pixels are cut short";
        return false;
    }
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int row = 0; row < height; ++row) {
        const char* source = bytes.data() + file.bfOffBits + rowBytes * row;
        int y = info.biHeight > 0 ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(source[x * 3 + i])); };
            picture.Pixels[static_cast<size_t>(y) * width + x] = byte(2) << 16 | byte(1) << 8 | byte(0);
        }
    }
    return true;
}

std::string PictureDifference(const sPicture& picture, const sPicture& reference)
{
    std::ostringstream difference;
    if (picture.Width != reference.Width || picture.Height != reference.Height) {
        difference << "size " << picture.Width << "x" << picture.Height << ", reference " << reference.Width << "x"
                   << reference.Height;
        return difference.str();
    }
    size_t strays = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            if (WithinNeighbourhood(picture.At(x, y), reference, x, y))
                continue;
            if (strays++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    size_t allowed = static_cast<size_t>(MaxStrayShare * picture.Pixels.size());
    if (strays <= allowed)
        return "";
    difference << strays << " pixels stray (at most " << allowed << " may), the first at " << firstX << "," << firstY
               << ": " << std::hex << picture.At(firstX, firstY) << ", reference " << reference.At(firstX, firstY);
    return difference.str();
}
