/*
 * Picks the loader for a picture's type, turns a failed load into an exception, and draws with an
 * optional palette.
 */
#include "image/image.h"

#include "support/error_text.h"
#include "support/runtime_error.h"

void cImage::Load(uint32_t offset, ImageType type, const std::string& name)
{
    if (type == ImageType::Unknown)
        type = TypeFromName(name);
    switch (type) {
    case ImageType::Unknown:
        throw cRuntimeError("Unknown image type.");
    case ImageType::WindowsBitmap:
        LoadBmp(name, offset);
        return;
    case ImageType::Jpeg:
        // LoadJpeg returns a code instead of throwing, so the message comes from the last Windows
        // error it leaves.
        if (LoadJpeg(name, offset) != 0)
            throw cRuntimeError(LastErrorText() + " " + name);
        return;
    default:
        throw cRuntimeError("Unsupported image type.");
    }
}

bool cImage::Draw(HDC dc, int x, int y, HPALETTE palette, DWORD rop) const
{
    HPALETTE previous = nullptr;
    if (palette != nullptr) {
        previous = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    bool drawn = cBitmap::Draw(dc, x, y, rop);
    // The caller's palette goes back even when drawing failed, so the device context no longer
    // holds ours.
    if (palette != nullptr)
        SelectPalette(dc, previous, FALSE);
    return drawn;
}
