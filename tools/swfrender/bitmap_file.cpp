#include "tools/swfrender/bitmap_file.h"

#include <windows.h>

#include "player/render/frame_buffer.h"
#include "tools/swfrender/output_file.h"

namespace {

template <typename tValue>
void Append(std::string& bytes, const tValue& value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string BitmapFileBytes(const cFrameBuffer& picture)
{
    const size_t rowBytes = (static_cast<size_t>(picture.Width()) * 3 + 3) / 4 * 4;
    const size_t pixelBytes = rowBytes * picture.Height();
    const size_t headerBytes = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfSize = static_cast<DWORD>(headerBytes + pixelBytes);
    file.bfOffBits = static_cast<DWORD>(headerBytes);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = picture.Width();
    info.biHeight = picture.Height();  // bottom-up
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(pixelBytes);

    std::string bytes;
    bytes.reserve(headerBytes + pixelBytes);
    Append(bytes, file);
    Append(bytes, info);
    std::string row(rowBytes, '\0');
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const uint32_t* pixels = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            // Blue, green, red: the low three bytes of the pixel, in order.
            row[x * 3] = static_cast<char>(pixels[x]);
            row[x * 3 + 1] = static_cast<char>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<char>(pixels[x] >> 16);
        }
        bytes += row;
    }
    return bytes;
}

bool WriteBitmapFile(const std::wstring& path, const cFrameBuffer& picture, std::string& error)
{
    return WriteOutputFile(path, BitmapFileBytes(picture), error);
}
