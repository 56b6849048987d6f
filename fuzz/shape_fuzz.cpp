// Reads the input as the data of a shape or morph shape tag, its first
// byte choosing which of the six tags, and builds the outlines of the
// shape, or of the morph shape at three ratios.
#include <cstdint>

#include "player/render/morph_shape.h"
#include "player/render/shape.h"
#include "player/render/shape_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint16_t Codes[] = {SwfTag::DefineShape,  SwfTag::DefineShape2,     SwfTag::DefineShape3,
                                     SwfTag::DefineShape4, SwfTag::DefineMorphShape, SwfTag::DefineMorphShape2};
    if (size == 0)
        return 0;
    uint16_t code = Codes[data[0] % 6];
    uint16_t id = 0;
    if (code == SwfTag::DefineMorphShape || code == SwfTag::DefineMorphShape2) {
        sMorphShape morph;
        ReadMorphShape(code, data + 1, size - 1, id, morph);
        for (uint16_t ratio : {0, 30000, 65535})
            BuildOutline(MorphShapeAt(morph, ratio));
        return 0;
    }
    sShape shape;
    ReadShape(code, data + 1, size - 1, id, shape);
    BuildOutline(shape);
    return 0;
}
