/*
 * Tells a picture's type from its file extension alone, in upper or lower case, without opening
 * the file.
 */
#include "image/image_type.h"

#include <cctype>
#include <cstring>

namespace {

bool EqualsIgnoringCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (toupper(static_cast<unsigned char>(*a)) != toupper(static_cast<unsigned char>(*b)))
            return false;
    }
    // True only if both strings ended together: ".jp" against ".jpg" compares a zero with 'g'.
    return *a == *b;
}

}  // namespace

ImageType ImageTypeFromName(const char* name)
{
    // The last dot counts, so "a.bmp.jpg" is a JPEG.
    const char* dot = strrchr(name, '.');
    if (dot == nullptr)
        return ImageType::Unknown;
    if (EqualsIgnoringCase(dot, ".jpg") || EqualsIgnoringCase(dot, ".jpeg"))
        return ImageType::Jpeg;
    if (EqualsIgnoringCase(dot, ".bmp"))
        return ImageType::WindowsBitmap;
    return ImageType::Unknown;
}
