#pragma once
// Picture type codes, as the package stores them per picture.
#include <cstdint>

enum class ImageType : uint8_t {
    Unknown = 0,        // take the type from the file name's extension
    WindowsBitmap = 1,
    Jpeg = 2,
};

// The type named by the extension after the last "." of name (".jpg",
// ".jpeg", ".bmp" in any case); Unknown for anything else.
ImageType ImageTypeFromName(const char* name);
