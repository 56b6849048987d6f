#pragma once
// The fonts of the system ("device fonts") that text fields draw with when
// they use no embedded font: a source of glyph outlines. The Windows build
// reads them from the system's fonts; tests provide their own.
#include <string>

#include "player/swf/shape.h"

// The em square of device glyphs: a glyph drawn at a size of s pixels is
// scaled by 20 s / DeviceGlyphEm from its units to twips.
constexpr double DeviceGlyphEm = 1024;

class cDeviceFonts {
public:
    virtual ~cDeviceFonts() = default;
    // The outline of c in the face named (a system font's name; see
    // SystemFaceName), in units of DeviceGlyphEm with y downwards and the
    // base line at 0, filled with GlyphFillColor. False when the system has
    // no glyph for it.
    virtual bool Glyph(const std::string& face, bool bold, bool italic, char32_t c, sShape& glyph) = 0;
};

// The system font a text format's font name stands for: "_sans",
// "_serif" and "_typewriter" name the system's faces of each kind, no name
// the default (Times New Roman); other names stand for themselves.
std::string SystemFaceName(const std::string& font);
