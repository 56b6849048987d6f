// Reads the input as the data of a shape, morph shape, font or static text
// tag, its first byte choosing which of the eleven tags, and draws the
// shape, builds the outlines of the morph shape at three ratios or of the
// font's glyphs.
#include <cstdint>

#include "fuzz/fuzz_drawing.h"
#include "player/swf/font.h"
#include "player/swf/morph_shape.h"
#include "player/swf/shape.h"
#include "player/render/shape_outline.h"
#include "player/swf/static_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint16_t Codes[] = {SwfTag::DefineShape,     SwfTag::DefineShape2,      SwfTag::DefineShape3,
                                     SwfTag::DefineShape4,    SwfTag::DefineMorphShape,  SwfTag::DefineMorphShape2,
                                     SwfTag::DefineFont,      SwfTag::DefineFont2,       SwfTag::DefineFont3,
                                     SwfTag::DefineText,      SwfTag::DefineText2};
    if (size == 0)
        return 0;
    uint16_t code = Codes[data[0] % 11];
    uint16_t id = 0;
    if (code == SwfTag::DefineFont || code == SwfTag::DefineFont2 || code == SwfTag::DefineFont3) {
        sFont font;
        ReadFont(code, data + 1, size - 1, id, font);
        for (const sShape& glyph : font.Glyphs)
            BuildOutline(glyph);
        return 0;
    }
    if (code == SwfTag::DefineText || code == SwfTag::DefineText2) {
        sStaticText text;
        ReadStaticText(code, data + 1, size - 1, id, text);
        return 0;
    }
    if (code == SwfTag::DefineMorphShape || code == SwfTag::DefineMorphShape2) {
        sMorphShape morph;
        ReadMorphShape(code, data + 1, size - 1, id, morph);
        for (uint16_t ratio : {0, 30000, 65535})
            BuildOutline(MorphShapeAt(morph, ratio));
        return 0;
    }
    // Gradients are drawn with their stops, spreads, matrices and focal
    // points as read; bitmap fills in their stand-in colour.
    sDrawnShape drawn;
    ReadShape(code, data + 1, size - 1, id, drawn.Shape);
    DrawFuzzedShape(drawn);
    return 0;
}
