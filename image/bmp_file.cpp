/*
 * Builds a complete bitmap file in memory by joining file header, info header, colour table and
 * pixel rows. The bitmap must already have its pixels.
 */
#include "image/bmp_file.h"

std::string BmpFileBytes(const cBitmap& bitmap)
{
    // At 8 bits this gives 256 colours, so the rows start at 14 + 40 + 1024 = 1078. At 24 bits
    // there is no table and they start at 54.
    uint32_t colors = bitmap.Header.biBitCount <= 8 ? 1u << bitmap.Header.biBitCount : 0;
    uint32_t rowsSize = bitmap.RowBytes * static_cast<uint32_t>(bitmap.Header.biHeight);
    uint32_t offBits = static_cast<uint32_t>(sizeof(BitmapFileHeader) + sizeof(BitmapInfoHeader) + 4 * colors);

    BitmapFileHeader file = {BitmapSignature, offBits + rowsSize, 0, 0, offBits};
    BitmapInfoHeader info = bitmap.Header;
    info.biSize = sizeof(BitmapInfoHeader);
    info.biPlanes = 1;
    info.biCompression = BiRgb;
    info.biSizeImage = rowsSize;
    info.biClrUsed = colors;
    info.biClrImportant = 0;

    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(reinterpret_cast<const char*>(bitmap.Palette), 4 * colors);
    bytes.append(reinterpret_cast<const char*>(bitmap.Pixels), rowsSize);
    return bytes;
}
