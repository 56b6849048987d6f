/*
 * Paints a path with a texture brush made from the picture's pixels, recoloured first when the
 * colour transform changes anything. Image, brush and matrix are made in turn, each handed to an
 * owner at once, so a failure at any step returns with nothing drawn and what was made released.
 */
#include "player/render/gdiplus_picture_fill.h"

#include <vector>

#include "player/render/gdiplus_paths.h"

namespace {

using Gdiplus::Ok;

// The pixels through the colour transform. Channels are mixed alike and
// each by itself, so one table of 256 colours, each of its four channels
// mixed from the same value, serves all pixels.
std::vector<uint32_t> MixedPixels(const std::vector<uint32_t>& pixels, const sColorMix& color)
{
    uint32_t table[256];
    // Repeats the value in all four bytes: 0x80 becomes 0x80808080, so one call mixes it for each
    // channel.
    for (uint32_t value = 0; value < 256; ++value)
        table[value] = color.Apply(value * 0x01010101u);
    std::vector<uint32_t> mixed;
    mixed.reserve(pixels.size());
    for (uint32_t pixel : pixels) {
        // Each channel looks up its own value and keeps only its own byte of the entry: for
        // 0x80402010, alpha comes from entry 0x80 and red from entry 0x40.
        mixed.push_back((table[pixel >> 24] & 0xFF000000u) | (table[pixel >> 16 & 0xFF] & 0xFF0000u) |
                        (table[pixel >> 8 & 0xFF] & 0xFF00u) | (table[pixel & 0xFF] & 0xFFu));
    }
    return mixed;
}

}  // namespace

void FillWithPicture(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path, const sFillPicture& picture,
                     const sColorMix& color, const sAffine& transform)
{
    const sMovieBitmap& bitmap = *picture.Bitmap;
    sAffine texture = picture.Matrix.Then(transform);
    if (bitmap.Pixels.empty() || !Drawable(texture))
        return;
    // Declared before the image that reads it, so that it is destroyed after it. It stays empty
    // when the colours are unchanged, which saves a copy and selects the bitmap's own pixels
    // below.
    std::vector<uint32_t> mixed;
    if (color != sColorMix{})
        mixed = MixedPixels(bitmap.Pixels, color);
    const uint32_t* pixels = mixed.empty() ? bitmap.Pixels.data() : mixed.data();
    // GDI+ only reads the pixels: the image and the brush made from it are
    // gone before this returns.
    Gdiplus::GpBitmap* image = nullptr;
    // Rows follow each other without padding, four bytes a pixel, and the format takes colours as
    // not premultiplied by alpha.
    if (Gdip::GdipCreateBitmapFromScan0(static_cast<INT>(bitmap.Width), static_cast<INT>(bitmap.Height),
                                        static_cast<INT>(bitmap.Width * 4), PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(const_cast<uint32_t*>(pixels)), &image) != Ok)
        return;
    tGpBitmap ownedImage(image);
    Gdiplus::GpTexture* brush = nullptr;
    Gdiplus::WrapMode wrap = picture.Repeats ? Gdiplus::WrapModeTile : Gdiplus::WrapModeTileFlipXY;
    if (Gdip::GdipCreateTexture(image, wrap, &brush) != Ok)
        return;
    tGpTexture ownedBrush(brush);
    Gdiplus::GpMatrix* matrix = nullptr;
    if (Gdip::GdipCreateMatrix2(static_cast<Gdiplus::REAL>(texture.A), static_cast<Gdiplus::REAL>(texture.B),
                                static_cast<Gdiplus::REAL>(texture.C), static_cast<Gdiplus::REAL>(texture.D),
                                static_cast<Gdiplus::REAL>(texture.Tx), static_cast<Gdiplus::REAL>(texture.Ty),
                                &matrix) != Ok)
        return;
    tGpMatrix ownedMatrix(matrix);
    if (Gdip::GdipSetTextureTransform(brush, matrix) != Ok)
        return;
    // The mode stays set on the graphics object, but each fill sets its own before drawing.
    Gdip::GdipSetInterpolationMode(graphics, picture.Smoothed ? Gdiplus::InterpolationModeBilinear
                                                                 : Gdiplus::InterpolationModeNearestNeighbor);
    Gdip::GdipFillPath(graphics, brush, path);
}
