/*
 * Decodes a morph tag into two shapes whose edges match by index, and blends them at a ratio.
 * ReadMorphShape fills the styles of both shapes from one set of arrays, reads the start edges
 * after them, and reads the end edges with a second reader placed at the stored offset. PairEdges
 * then evens out the two edge lists, which MorphShapeAt relies on. That function copies the
 * start's styles and edges and overwrites their numbers through cBlend, so whatever it does not
 * blend stays the start's.
 */
#include "player/swf/morph_shape.h"

#include <cmath>

#include "player/swf/shape_records.h"
#include "player/swf/shape_styles.h"

namespace {

sPoint Middle(const sPoint& a, const sPoint& b)
{
    return {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
}

// With its control point halfway between the ends, a quadratic curve still draws the straight
// line, so only the edge's kind changes, not its look.
void MakeCurved(sShapeEdge& edge)
{
    if (!edge.Curved) {
        edge.Curved = true;
        edge.Control = Middle(edge.From, edge.To);
    }
}

// Gives every start edge its partner in the end edges, in order; false
// when their numbers differ.
bool PairEdges(sMorphShape& morph)
{
    std::vector<sShapeEdge>& start = morph.Start.Edges;
    std::vector<sShapeEdge>& end = morph.End.Edges;
    // The count is taken before the resize, which drops surplus end edges or makes room for
    // copies. With 5 start and 3 end edges, end edges 3 and 4 become copies of the start's and the
    // result is false.
    size_t ends = end.size();
    end.resize(start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        if (i >= ends)
            end[i] = start[i];
        if (start[i].Curved != end[i].Curved) {
            MakeCurved(start[i]);
            MakeCurved(end[i]);
        }
        end[i].Fill0 = start[i].Fill0;
        end[i].Fill1 = start[i].Fill1;
        end[i].Line = start[i].Line;
    }
    return start.size() == ends;
}

class cBlend {
public:
    explicit cBlend(uint16_t ratio) : T(ratio / 65535.0) {}

    // The difference is taken in doubles, so an end smaller than its start gives a negative step
    // instead of wrapping round.
    double Value(double start, double end) const { return start + (end - start) * T; }

    uint16_t Width(uint16_t start, uint16_t end) const
    {
        return static_cast<uint16_t>(std::lround(Value(start, end)));
    }

    int32_t Twips(int32_t start, int32_t end) const
    {
        return static_cast<int32_t>(std::lround(Value(start, end)));
    }

    sPoint Point(const sPoint& start, const sPoint& end) const
    {
        return {Value(start.X, end.X), Value(start.Y, end.Y)};
    }

    sTwipsRect Rect(const sTwipsRect& start, const sTwipsRect& end) const
    {
        return {Twips(start.XMin, end.XMin), Twips(start.XMax, end.XMax), Twips(start.YMin, end.YMin),
                Twips(start.YMax, end.YMax)};
    }

    sMatrix Matrix(const sMatrix& start, const sMatrix& end) const
    {
        return {Value(start.ScaleX, end.ScaleX),       Value(start.Skew0, end.Skew0),
                Value(start.Skew1, end.Skew1),         Value(start.ScaleY, end.ScaleY),
                Twips(start.TranslateX, end.TranslateX), Twips(start.TranslateY, end.TranslateY)};
    }

    // Blends each of the four bytes by itself. A blended byte stays between its two ends, so it
    // cannot spill into the next channel: from 0x00 to 0xFF at ratio 32768 it is 127.502, rounded
    // to 128.
    uint32_t Color(uint32_t start, uint32_t end) const
    {
        uint32_t color = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            long channel = std::lround(Value((start >> shift) & 0xFF, (end >> shift) & 0xFF));
            color |= static_cast<uint32_t>(channel) << shift;
        }
        return color;
    }

private:
    double T;
};

// The fill at the blend's ratio, fill holding the start's fill.
void BlendFill(const cBlend& blend, const sFillStyle& end, sFillStyle& fill)
{
    // The start's values are read from fill itself just before they are overwritten, so a fill may
    // be blended only once per copy.
    fill.Color = blend.Color(fill.Color, end.Color);
    fill.Matrix = blend.Matrix(fill.Matrix, end.Matrix);
    // Stops are blended as far as both fills have them; further ones keep the start's ratio and
    // colour.
    for (size_t k = 0; k < fill.Stops.size() && k < end.Stops.size(); ++k) {
        fill.Stops[k].Ratio = static_cast<uint8_t>(blend.Width(fill.Stops[k].Ratio, end.Stops[k].Ratio));
        fill.Stops[k].Color = blend.Color(fill.Stops[k].Color, end.Stops[k].Color);
    }
    fill.Focus = blend.Value(fill.Focus, end.Focus);
}

}  // namespace

bool ReadMorphShape(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sMorphShape& morph)
{
    morph = sMorphShape();
    if (tagCode != SwfTag::DefineMorphShape && tagCode != SwfTag::DefineMorphShape2)
        return false;
    bool second = tagCode == SwfTag::DefineMorphShape2;
    cBitReader reader(data, length);
    id = reader.U16();
    morph.Start.Bounds = morph.Start.EdgeBounds = ReadTwipsRect(reader);
    morph.End.Bounds = morph.End.EdgeBounds = ReadTwipsRect(reader);
    if (second) {
        morph.Start.EdgeBounds = ReadTwipsRect(reader);
        morph.End.EdgeBounds = ReadTwipsRect(reader);
        uint8_t flags = reader.U8();
        morph.Start.NonScalingStrokes = morph.End.NonScalingStrokes = flags & 0x02;
        morph.Start.ScalingStrokes = morph.End.ScalingStrokes = flags & 0x01;
    }
    uint32_t offset = reader.U32();
    size_t afterOffset = reader.BytePosition();  // the offset to the end edges counts from here
    // This must come before the subtractions below: only a position within the tag keeps length -
    // afterOffset from wrapping.
    if (reader.Overrun())
        return false;
    sStyleFormat format;
    format.Alpha = format.ExtendedCounts = format.Morph = true;
    format.LineStyle2 = second;
    // The records follow the style arrays directly, so they are not tried when the arrays fail.
    bool read = ReadStyleArrays(reader, format, morph.Start, &morph.End) &&
                ReadShapeRecords(reader, format, morph.Start);
    if (offset <= length - afterOffset) {
        cBitReader endReader(data + afterOffset + offset, length - afterOffset - offset);
        // The call stands before read, so the end edges are read even when the start was damaged.
        read = ReadShapeRecords(endReader, format, morph.End) && read;
    } else {
        read = false;
    }
    // Pairing also comes first here, so that a damaged morph still has matching edge lists to
    // blend.
    return PairEdges(morph) && read;
}

sShape MorphShapeAt(const sMorphShape& morph, uint16_t ratio)
{
    const sShape& start = morph.Start;
    const sShape& end = morph.End;
    cBlend blend(ratio);
    sShape shape;
    shape.Bounds = blend.Rect(start.Bounds, end.Bounds);
    shape.EdgeBounds = blend.Rect(start.EdgeBounds, end.EdgeBounds);
    shape.NonScalingStrokes = start.NonScalingStrokes;
    shape.ScalingStrokes = start.ScalingStrokes;
    shape.Fills = start.Fills;
    for (size_t i = 0; i < shape.Fills.size() && i < end.Fills.size(); ++i)
        BlendFill(blend, end.Fills[i], shape.Fills[i]);
    shape.Lines = start.Lines;
    for (size_t i = 0; i < shape.Lines.size() && i < end.Lines.size(); ++i) {
        shape.Lines[i].Width = blend.Width(start.Lines[i].Width, end.Lines[i].Width);
        shape.Lines[i].Color = blend.Color(start.Lines[i].Color, end.Lines[i].Color);
        BlendFill(blend, end.Lines[i].Fill, shape.Lines[i].Fill);
    }
    shape.Edges = start.Edges;
    for (size_t i = 0; i < shape.Edges.size() && i < end.Edges.size(); ++i) {
        sShapeEdge& edge = shape.Edges[i];
        edge.From = blend.Point(start.Edges[i].From, end.Edges[i].From);
        edge.Control = blend.Point(start.Edges[i].Control, end.Edges[i].Control);
        edge.To = blend.Point(start.Edges[i].To, end.Edges[i].To);
    }
    return shape;
}
