/*
 * Reads a shape tag front to back: id, bounds, style arrays, then edge records. The tag's version
 * decides which optional parts are stored, and styles and records share one reader and one
 * sStyleFormat.
 */
#include "player/swf/shape.h"

#include "player/swf/shape_records.h"
#include "player/swf/shape_styles.h"

namespace {

// The version (1 to 4) of a shape tag; 0 for other tags.
int ShapeVersion(uint16_t tagCode)
{
    switch (tagCode) {
    case SwfTag::DefineShape:
        return 1;
    case SwfTag::DefineShape2:
        return 2;
    case SwfTag::DefineShape3:
        return 3;
    case SwfTag::DefineShape4:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

bool ReadShape(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sShape& shape)
{
    shape = sShape();
    int version = ShapeVersion(tagCode);
    if (version == 0)
        return false;
    cBitReader reader(data, length);
    id = reader.U16();
    // EdgeBounds falls back to Bounds; only version 4 stores its own.
    shape.Bounds = shape.EdgeBounds = ReadTwipsRect(reader);
    if (version == 4) {
        shape.EdgeBounds = ReadTwipsRect(reader);
        uint8_t flags = reader.U8();  // also the fill winding rule, a later version's
        shape.NonScalingStrokes = flags & 0x02;
        shape.ScalingStrokes = flags & 0x01;
    }
    if (reader.Overrun())
        return false;
    sStyleFormat format;
    format.ExtendedCounts = version >= 2;
    format.Alpha = version >= 3;
    format.LineStyle2 = version == 4;
    // The records follow the styles directly, so after a failed style array there is no known
    // position to read them from.
    return ReadStyleArrays(reader, format, shape, nullptr) && ReadShapeRecords(reader, format, shape);
}
