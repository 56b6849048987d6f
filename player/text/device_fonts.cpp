#include "player/text/device_fonts.h"

#include "player/actions/name_case.h"

std::string SystemFaceName(const std::string& font)
{
    if (font.empty() || SameLettersIgnoringCase(font, "_serif"))
        return "Times New Roman";
    if (SameLettersIgnoringCase(font, "_sans"))
        return "Arial";
    if (SameLettersIgnoringCase(font, "_typewriter"))
        return "Courier New";
    return font;
}
