#include "player/swf/shape_records.h"

namespace {

// The state of the pen and the styles while records are read. Positions
// are whole twips; the sum of many edges may leave 32 bits.
class cRecordReader {
public:
    cRecordReader(cBitReader& reader, const sStyleFormat& format, sShape& shape)
        : Reader(reader), Format(format), Shape(shape)
    {
    }

    bool Read()
    {
        FillBits = Reader.Bits(4);
        LineBits = Reader.Bits(4);
        for (;;) {
            if (Reader.Overrun())
                return false;
            bool edge = Reader.Bits(1) != 0;
            if (edge) {
                if (Shape.Edges.size() >= MaxShapeEdges)
                    return false;
                if (!ReadEdge())
                    return false;
                continue;
            }
            // Five zero flags are the end record, the one successful way out of the loop.
            uint32_t flags = Reader.Bits(5);
            if (flags == 0)
                return !Reader.Overrun();
            if (!ReadStyleChange(flags))
                return false;
        }
    }

private:
    static constexpr uint32_t NewStyles = 0x10, LineStyle = 0x08, FillStyle1 = 0x04, FillStyle0 = 0x02;
    static constexpr uint32_t MoveTo = 0x01;

    bool ReadStyleChange(uint32_t flags)
    {
        if (flags & MoveTo) {
            unsigned bits = Reader.Bits(5);
            X = Reader.SignedBits(bits);
            Y = Reader.SignedBits(bits);
        }
        uint32_t fill0 = flags & FillStyle0 ? Reader.Bits(FillBits) : 0;
        uint32_t fill1 = flags & FillStyle1 ? Reader.Bits(FillBits) : 0;
        uint32_t line = flags & LineStyle ? Reader.Bits(LineBits) : 0;
        if (flags & NewStyles) {
            // The new arrays replace the old ones; the style numbers of
            // this record already count within them.
            if (Format.Morph || Shape.LaterLayers.size() + 1 >= MaxShapeLayers)
                return false;
            FillBase = Shape.Fills.size();
            LineBase = Shape.Lines.size();
            Shape.LaterLayers.push_back({static_cast<uint32_t>(FillBase), static_cast<uint32_t>(LineBase)});
            if (!ReadStyleArrays(Reader, Format, Shape, nullptr))
                return false;
            FillBits = Reader.Bits(4);
            LineBits = Reader.Bits(4);
            Fill0 = Fill1 = Line = 0;
        }
        if (flags & FillStyle0)
            Fill0 = Absolute(fill0, FillBase, Shape.Fills.size());
        if (flags & FillStyle1)
            Fill1 = Absolute(fill1, FillBase, Shape.Fills.size());
        if (flags & LineStyle)
            Line = Absolute(line, LineBase, Shape.Lines.size());
        return !Reader.Overrun();
    }

    bool ReadEdge()
    {
        bool straight = Reader.Bits(1) != 0;
        // The width is stored less 2, so a stored 5 means 7 bits per value.
        unsigned bits = Reader.Bits(4) + 2;
        sShapeEdge edge;
        edge.From = Point();
        if (straight) {
            bool general = Reader.Bits(1) != 0;
            // The vertical bit is stored only for lines that are not general; such a line moves
            // along one axis and the other coordinate stays.
            bool vertical = !general && Reader.Bits(1) != 0;
            if (general || !vertical)
                X += Reader.SignedBits(bits);
            if (general || vertical)
                Y += Reader.SignedBits(bits);
        } else {
            edge.Curved = true;
            X += Reader.SignedBits(bits);
            Y += Reader.SignedBits(bits);
            edge.Control = Point();
            // The end point is stored relative to the control point, not to From.
            X += Reader.SignedBits(bits);
            Y += Reader.SignedBits(bits);
        }
        // Keeps an edge with cut-off values out of the shape.
        if (Reader.Overrun())
            return false;
        edge.To = Point();
        if (!edge.Curved)
            edge.Control = edge.To;
        edge.Fill0 = Fill0;
        edge.Fill1 = Fill1;
        edge.Line = Line;
        Shape.Edges.push_back(edge);
        return true;
    }

    // A style number of the current arrays as an index into the tables;
    // numbers beyond the arrays are none.
    static uint32_t Absolute(uint32_t number, size_t base, size_t tableSize)
    {
        // With base 3 and a table of 5 styles, number 2 becomes 5, while number 3 exceeds the 2
        // styles of the current arrays and becomes 0.
        return number != 0 && number <= tableSize - base ? static_cast<uint32_t>(base + number) : 0;
    }

    sPoint Point() const { return {static_cast<double>(X), static_cast<double>(Y)}; }

    cBitReader& Reader;
    const sStyleFormat& Format;
    sShape& Shape;
    unsigned FillBits = 0, LineBits = 0;
    // How many styles the tables held before the current arrays; 0 for the first ones.
    size_t FillBase = 0, LineBase = 0;
    uint32_t Fill0 = 0, Fill1 = 0, Line = 0;
    int64_t X = 0, Y = 0;
};

}  // namespace

bool ReadShapeRecords(cBitReader& reader, const sStyleFormat& format, sShape& shape)
{
    reader.Align();
    return cRecordReader(reader, format, shape).Read();
}
