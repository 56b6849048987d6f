#include "tests/player_render/reference_pictures.h"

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

// The file header (14 bytes) and the information header (40 bytes) of a
// Windows bitmap file, little-endian.
constexpr size_t InfoOffset = 14, HeadersSize = 54;

}  // namespace

bool ReadPicture(const std::string& bytes, sPicture& picture, std::string& why)
{
    if (bytes.size() < HeadersSize || bytes[0] != 'B' || bytes[1] != 'M') {
        why = "not a Windows bitmap file";
        return false;
    }
    auto pixelsOffset = ReadAt<uint32_t>(bytes, 10);
    auto fileWidth = ReadAt<int32_t>(bytes, InfoOffset + 4), fileHeight = ReadAt<int32_t>(bytes, InfoOffset + 8);
    auto bitCount = ReadAt<uint16_t>(bytes, InfoOffset + 14);
    auto compression = ReadAt<uint32_t>(bytes, InfoOffset + 16);
    if (bitCount != 24 || compression != 0 || fileWidth <= 0 || fileHeight == 0 || fileWidth > 16384 ||
        fileHeight > 16384 || fileHeight < -16384) {
        why = "not an uncompressed 24-bit bitmap";
        return false;
    }
    int width = fileWidth, height = fileHeight < 0 ? -fileHeight : fileHeight;
    size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    if (pixelsOffset > bytes.size() || bytes.size() - pixelsOffset < rowBytes * height) {
        why = "the pixels are cut short";
        return false;
    }
    picture.Width = width;
    picture.Height = height;
    picture.Pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int row = 0; row < height; ++row) {
        const char* source = bytes.data() + pixelsOffset + rowBytes * row;
        int y = fileHeight > 0 ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<uint8_t>(source[x * 3 + i])); };
            picture.Pixels[static_cast<size_t>(y) * width + x] = byte(2) << 16 | byte(1) << 8 | byte(0);
        }
    }
    return true;
}

std::string PictureFile(const sPicture& picture)
{
    size_t rowBytes = (static_cast<size_t>(picture.Width) * 3 + 3) / 4 * 4;
    std::string bytes(HeadersSize + rowBytes * picture.Height, '\0');
    auto put = [&bytes](size_t offset, auto value) { std::memcpy(&bytes[offset], &value, sizeof value); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(bytes.size()));
    put(10, static_cast<uint32_t>(HeadersSize));
    put(InfoOffset, static_cast<uint32_t>(40));
    put(InfoOffset + 4, static_cast<int32_t>(picture.Width));
    put(InfoOffset + 8, static_cast<int32_t>(-picture.Height));  // rows top-down
    put(InfoOffset + 12, static_cast<uint16_t>(1));
    put(InfoOffset + 14, static_cast<uint16_t>(24));
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            uint32_t pixel = picture.At(x, y);
            char* out = &bytes[HeadersSize + rowBytes * y + x * 3];
            out[0] = static_cast<char>(pixel & 0xFF);
            out[1] = static_cast<char>(pixel >> 8 & 0xFF);
            out[2] = static_cast<char>(pixel >> 16 & 0xFF);
        }
    }
    return bytes;
}

std::string PictureDifference(const sPicture& picture, const sPicture& reference)
{
    std::ostringstream difference;
    if (picture.Width != reference.Width || picture.Height != reference.Height) {
        difference << "size " << picture.Width << "x" << picture.Height << ", reference " << reference.Width << "x"
                   << reference.Height;
        return difference.str();
    }
    size_t differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            if (picture.At(x, y) == reference.At(x, y))
                continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0)
        return "";
    difference << differing << " pixels differ, the first at " << firstX << "," << firstY << ": " << std::hex
               << picture.At(firstX, firstY) << ", reference " << reference.At(firstX, firstY);
    return difference.str();
}
