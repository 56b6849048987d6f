#pragma once
// The system's fonts of the tests: every character a square of half the
// em on the base line, but '#', which no font has. Keeps the faces asked for.
#include <string>
#include <vector>

#include "player/swf/font.h"
#include "player/text/device_fonts.h"

class cSquareFonts : public cDeviceFonts {
public:
    bool Glyph(const std::string& face, bool bold, bool, char32_t c, sShape& glyph) override
    {
        Asked.push_back(face + (bold ? " bold" : ""));
        if (c == U'#')
            return false;
        sFillStyle fill;
        fill.Color = GlyphFillColor;
        glyph.Fills = {fill};
        const sPoint corners[] = {{0, -512}, {512, -512}, {512, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            sShapeEdge edge;
            edge.From = corners[i];
            edge.Control = edge.To = corners[(i + 1) % 4];
            edge.Fill1 = 1;
            glyph.Edges.push_back(edge);
        }
        glyph.Bounds = glyph.EdgeBounds = {0, 512, -512, 0};
        return true;
    }
    std::vector<std::string> Asked;
};
