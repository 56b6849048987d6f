#pragma once
// The picture object of the system: a bitmap that is loaded from JPEG or
// Windows bitmap data inside a file and releases its pixels when it goes.
#include <windows.h>

#include <string>

#include "image/bitmap.h"
#include "image/image_type.h"

class cImage : public cBitmap {
public:
    cImage() = default;
    ~cImage() { FreePixels(); }
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    static ImageType TypeFromName(const std::string& name) { return ImageTypeFromName(name.c_str()); }

    // Decodes the picture that starts offset bytes into the file name, of
    // the given type (Unknown: from the name's extension). Throws
    // cRuntimeError; expects a picture without pixels.
    void Load(uint32_t offset, ImageType type, const std::string& name);

    // Draws at (x, y) at the picture's own size, with palette (if any)
    // selected and realised for the drawing.
    bool Draw(HDC dc, int x, int y, HPALETTE palette, DWORD rop) const;
};
