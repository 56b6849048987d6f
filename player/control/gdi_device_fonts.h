#pragma once
// Device fonts read from the system's fonts: glyph outlines as GDI gives
// them (GetGlyphOutlineW, unhinted, at an em of DeviceGlyphEm pixels), so a
// device font field draws like a field of embedded glyphs.
#include <windows.h>

#include <map>
#include <string>
#include <tuple>

#include "player/text/device_fonts.h"

class cGdiDeviceFonts : public cDeviceFonts {
public:
    cGdiDeviceFonts();
    ~cGdiDeviceFonts() override;
    cGdiDeviceFonts(const cGdiDeviceFonts&) = delete;
    cGdiDeviceFonts& operator=(const cGdiDeviceFonts&) = delete;

    bool Glyph(const std::string& face, bool bold, bool italic, char32_t c, sShape& glyph) override;

private:
    // The font of face and style, made once; null when none can be made.
    HFONT FontOf(const std::string& face, bool bold, bool italic);
    HFONT MakeFont(const std::string& face, bool bold, bool italic);
    // Whether the system gave font the face asked for.
    bool HasFace(HFONT font, const std::string& face);

    HDC Context;
    std::map<std::tuple<std::string, bool, bool>, HFONT> Fonts;
};
