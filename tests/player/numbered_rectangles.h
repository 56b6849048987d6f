#pragma once
// The shapes of the draw list tests: 1 to 4 are rectangles 100 twips high
// and 100 times their number wide, each of its own colour.
#include <cstdint>
#include <string>

#include "movie_writer/shape_writer.h"

inline std::string NumberedRectangles()
{
    std::string tags;
    for (uint16_t id = 1; id <= 4; ++id) {
        cShapeBuilder builder;
        builder.Rectangle(0, 0, 100 * id, 100, builder.SolidFill(0xFF000000 | id));
        tags += builder.Tag(id, 0, 100 * id, 0, 100);
    }
    return tags;
}
