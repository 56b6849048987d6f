#pragma once
// Shape tags (DefineShape 1 to 4, DefineMorphShape 1 and 2) assembled in
// code. Coordinates are twips in the
// shape's own space, y downwards.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "movie_writer/swf_writer.h"

// The number of bits a signed field needs for value.
inline unsigned SignedBits(int32_t value)
{
    unsigned bits = 1;
    while (value < -(1 << (bits - 1)) || value >= (1 << (bits - 1)))
        ++bits;
    return bits;
}

inline void WriteRect(cBitWriter& writer, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax)
{
    unsigned bits = 1;
    for (int32_t value : {xMin, xMax, yMin, yMax})
        bits = std::max(bits, SignedBits(value));
    writer.Align();
    writer.Bits(bits, 5);
    for (int32_t value : {xMin, xMax, yMin, yMax})
        writer.Bits(static_cast<uint32_t>(value), bits);
    writer.Align();
}

// Colours are 0xAARRGGBB; shapes of version 1 and 2 store no alpha.
inline void WriteColor(cBitWriter& writer, uint32_t argb, bool alpha)
{
    writer.U8(static_cast<uint8_t>(argb >> 16));
    writer.U8(static_cast<uint8_t>(argb >> 8));
    writer.U8(static_cast<uint8_t>(argb));
    if (alpha)
        writer.U8(static_cast<uint8_t>(argb >> 24));
}

// A matrix that moves by (x, y) twips.
inline void WriteTranslation(cBitWriter& writer, int32_t x = 0, int32_t y = 0)
{
    unsigned bits = std::max(SignedBits(x), SignedBits(y));
    writer.Align();
    writer.Bits(0, 1);  // no scale
    writer.Bits(0, 1);  // no rotation
    writer.Bits(bits, 5);
    writer.Bits(static_cast<uint32_t>(x), bits);
    writer.Bits(static_cast<uint32_t>(y), bits);
    writer.Align();
}

// x' = ScaleX x + Skew1 y + X, y' = Skew0 x + ScaleY y + Y, in twips. The
// factors are written as 16.16 fixed-point numbers: keep them within ±16384.
struct sTestMatrix {
    double ScaleX = 1, Skew0 = 0, Skew1 = 0, ScaleY = 1;
    int32_t X = 0, Y = 0;

    // Turns by degrees (clockwise on the screen, whose y axis points down)
    // and scales by scale, then moves to x, y.
    static sTestMatrix Rotation(double degrees, double scale, int32_t x, int32_t y)
    {
        double radians = degrees * 3.14159265358979323846 / 180;
        return {scale * std::cos(radians), scale * std::sin(radians), -scale * std::sin(radians),
                scale * std::cos(radians), x, y};
    }
};

inline int32_t Fixed16(double value)
{
    return static_cast<int32_t>(std::lround(value * 65536));
}

inline void WriteMatrix(cBitWriter& writer, const sTestMatrix& matrix)
{
    writer.Align();
    auto pair = [&writer](int32_t first, int32_t second) {
        unsigned bits = std::max(SignedBits(first), SignedBits(second));
        writer.Bits(bits, 5);
        writer.Bits(static_cast<uint32_t>(first), bits);
        writer.Bits(static_cast<uint32_t>(second), bits);
    };
    bool scaled = matrix.ScaleX != 1 || matrix.ScaleY != 1;
    writer.Bits(scaled ? 1 : 0, 1);
    if (scaled)
        pair(Fixed16(matrix.ScaleX), Fixed16(matrix.ScaleY));
    bool turned = matrix.Skew0 != 0 || matrix.Skew1 != 0;
    writer.Bits(turned ? 1 : 0, 1);
    if (turned)
        pair(Fixed16(matrix.Skew0), Fixed16(matrix.Skew1));
    pair(matrix.X, matrix.Y);
    writer.Align();
}

struct sTestFill {
    uint8_t Type = 0x00;  // 0x00 solid; 0x10, 0x12, 0x13 gradients; 0x40 to 0x43 bitmaps
    uint32_t Color = 0xFF000000;                       // solid
    std::vector<std::pair<uint8_t, uint32_t>> Stops;  // gradients: ratio and colour
    uint8_t Spread = 0;                                // gradients: 0 pad, 1 reflect, 2 repeat
    uint8_t Interpolation = 0;                         // gradients: 0 sRGB, 1 linear RGB
    uint16_t BitmapId = 0;                             // bitmaps
    // The gradient square or the bitmap's pixels to the shape's twips.
    sTestMatrix Matrix;
};

// A gradient fill of type 0x10 (linear), 0x12 (radial) or 0x13 (focal,
// focal point 0.5) whose gradient square spans width twips from x, y.
inline sTestFill GradientFill(uint8_t type, std::vector<std::pair<uint8_t, uint32_t>> stops, int32_t x, int32_t y,
                              int32_t width)
{
    sTestFill fill;
    fill.Type = type;
    fill.Stops = std::move(stops);
    double scale = width / 32768.0;
    fill.Matrix = {scale, 0, 0, scale, x + width / 2, y + width / 2};
    return fill;
}

// A bitmap fill of character id, each bitmap pixel scale pixels large (20
// twips at 1), its top left corner at x, y twips.
inline sTestFill BitmapFill(uint16_t id, double scale, int32_t x = 0, int32_t y = 0, uint8_t type = 0x40)
{
    sTestFill fill;
    fill.Type = type;
    fill.BitmapId = id;
    fill.Matrix = {20 * scale, 0, 0, 20 * scale, x, y};
    return fill;
}

// Lines of DefineShape4 and DefineMorphShape2 also have caps (0 round,
// 1 none, 2 square), a join (0 round, 1 bevel, 2 miter with its limit in
// 8.8 fixed point) and a fill in place of the colour.
struct sTestLine {
    uint16_t Width = 20;
    uint32_t Color = 0xFF000000;
    uint8_t StartCap = 0, EndCap = 0, Join = 0;
    uint16_t MiterLimit = 0x0300;
    bool NoClose = false;
    bool HasFill = false;
    sTestFill Fill;
};

// Builds one shape: styles first, then edges drawn with a pen that keeps
// its position, as the file stores them (moves absolute, edges relative).
class cShapeBuilder {
public:
    explicit cShapeBuilder(int version = 3) : Version(version) {}

    // Style numbers count from 1 within the current style arrays.
    uint32_t Fill(const sTestFill& fill)
    {
        Fills.push_back(fill);
        return static_cast<uint32_t>(Fills.size() - FillBase);
    }
    uint32_t SolidFill(uint32_t argb)
    {
        sTestFill fill;
        fill.Color = argb;
        return Fill(fill);
    }
    uint32_t Line(const sTestLine& line)
    {
        Lines.push_back(line);
        return static_cast<uint32_t>(Lines.size() - LineBase);
    }
    uint32_t Line(uint16_t width, uint32_t argb)
    {
        sTestLine line;
        line.Width = width;
        line.Color = argb;
        return Line(line);
    }

    // Selects styles for the edges that follow (0: none).
    cShapeBuilder& Style(uint32_t fill0, uint32_t fill1, uint32_t line)
    {
        Records.push_back({eRecord::Style, fill0, fill1, line});
        return *this;
    }
    cShapeBuilder& MoveTo(int32_t x, int32_t y)
    {
        Records.push_back({eRecord::Move, 0, 0, 0, x, y});
        PenX = x;
        PenY = y;
        return *this;
    }
    // Horizontal and vertical lines take the short forms of the format.
    cShapeBuilder& LineTo(int32_t x, int32_t y)
    {
        Records.push_back({eRecord::Line, 0, 0, 0, x - PenX, y - PenY});
        PenX = x;
        PenY = y;
        return *this;
    }
    cShapeBuilder& CurveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y)
    {
        Records.push_back({eRecord::Curve, 0, 0, 0, controlX - PenX, controlY - PenY, x - controlX, y - controlY});
        PenX = x;
        PenY = y;
        return *this;
    }
    // Starts new style arrays (version 2 and later): styles added after
    // this call are numbered from 1 again.
    cShapeBuilder& NewStyles()
    {
        FillBase = Fills.size();
        LineBase = Lines.size();
        Records.push_back(
            {eRecord::NewStyles, 0, 0, 0, static_cast<int32_t>(FillBase), static_cast<int32_t>(LineBase)});
        return *this;
    }

    // A closed rectangle drawn clockwise on the screen with fill on its
    // inside: fill 1, the fill on the right of the drawing direction.
    cShapeBuilder& Rectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t fill, uint32_t line = 0)
    {
        Style(0, fill, line).MoveTo(x, y);
        return LineTo(x + width, y).LineTo(x + width, y + height).LineTo(x, y + height).LineTo(x, y);
    }

    // The data of the DefineShape tag of the builder's version, without
    // the tag header.
    std::string Body(uint16_t id, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) const
    {
        cBitWriter writer;
        writer.U16(id);
        WriteRect(writer, xMin, xMax, yMin, yMax);
        if (Version == 4) {
            WriteRect(writer, xMin, xMax, yMin, yMax);
            writer.U8(0);
        }
        WriteRecords(writer);
        return writer.Bytes;
    }
    std::string Tag(uint16_t id, int32_t xMin, int32_t xMax, int32_t yMin, int32_t yMax) const
    {
        return ::Tag(TagCode(), Body(id, xMin, xMax, yMin, yMax));
    }
    uint16_t TagCode() const
    {
        static const uint16_t Codes[] = {2, 22, 32, 83};
        return Codes[Version - 1];
    }

    // The data of a DefineMorphShape tag (DefineMorphShape2 when this
    // builder's version is 4) from this shape to end: end has the same
    // edges (moves and edge kinds) in other places and its styles give the
    // end values of this shape's styles of the same numbers. The start and
    // end shapes state the bounds given (their lines' and their edges'
    // alike); endBounds, when given, are the end shape's.
    std::string MorphBody(uint16_t id, const cShapeBuilder& end, int32_t xMin, int32_t xMax, int32_t yMin,
                          int32_t yMax, const std::array<int32_t, 4>* endBounds = nullptr) const
    {
        const std::array<int32_t, 4> start = {xMin, xMax, yMin, yMax};
        const std::array<int32_t, 4>& last = endBounds != nullptr ? *endBounds : start;
        cBitWriter writer;
        writer.U16(id);
        WriteRect(writer, start[0], start[1], start[2], start[3]);
        WriteRect(writer, last[0], last[1], last[2], last[3]);
        if (Version == 4) {
            WriteRect(writer, start[0], start[1], start[2], start[3]);
            WriteRect(writer, last[0], last[1], last[2], last[3]);
            writer.U8(0);
        }
        cBitWriter styles;
        WriteCount(styles, Fills.size());
        for (size_t i = 0; i < Fills.size(); ++i)
            WriteFill(styles, Fills[i], i < end.Fills.size() ? &end.Fills[i] : &Fills[i]);
        WriteCount(styles, Lines.size());
        for (size_t i = 0; i < Lines.size(); ++i)
            WriteLine(styles, Lines[i], i < end.Lines.size() ? &end.Lines[i] : &Lines[i]);
        unsigned fillBits = UnsignedBits(Fills.size()), lineBits = UnsignedBits(Lines.size());
        styles.Bits(fillBits, 4);
        styles.Bits(lineBits, 4);
        size_t fillStart = Fills.size(), lineStart = Lines.size();
        for (const sRecord& record : Records)
            WriteRecord(styles, record, fillStart, lineStart, fillBits, lineBits);
        styles.Bits(0, 6);
        styles.Align();
        // The offset counts from after itself to the end edges.
        writer.U32(static_cast<uint32_t>(styles.Bytes.size()));
        cBitWriter endEdges;
        unsigned none = 0;
        endEdges.Bits(0, 8);  // no fill or line bits
        for (const sRecord& record : end.Records) {
            if (record.Kind != eRecord::Style)
                end.WriteRecord(endEdges, record, fillStart, lineStart, none, none);
        }
        endEdges.Bits(0, 6);
        endEdges.Align();
        return writer.Bytes + styles.Bytes + endEdges.Bytes;
    }
    std::string MorphTag(uint16_t id, const cShapeBuilder& end, int32_t xMin, int32_t xMax, int32_t yMin,
                         int32_t yMax, const std::array<int32_t, 4>* endBounds = nullptr) const
    {
        return ::Tag(MorphTagCode(), MorphBody(id, end, xMin, xMax, yMin, yMax, endBounds));
    }
    uint16_t MorphTagCode() const { return Version == 4 ? 84 : 46; }

    // The style arrays and records alone.
    void WriteRecords(cBitWriter& writer) const
    {
        size_t fillEnd = Fills.size(), lineEnd = Lines.size();
        for (const sRecord& record : Records) {
            if (record.Kind == eRecord::NewStyles) {
                fillEnd = static_cast<size_t>(record.X);
                lineEnd = static_cast<size_t>(record.Y);
                break;
            }
        }
        unsigned fillBits = 0, lineBits = 0;
        WriteStyles(writer, 0, fillEnd, 0, lineEnd, fillBits, lineBits);
        size_t fillStart = fillEnd, lineStart = lineEnd;
        for (const sRecord& record : Records)
            WriteRecord(writer, record, fillStart, lineStart, fillBits, lineBits);
        writer.Bits(0, 6);  // end of shape
        writer.Align();
    }

    // The records alone, as a font stores a glyph: no style arrays, one
    // fill (number 1) and no lines.
    std::string GlyphBody() const
    {
        cBitWriter writer;
        unsigned fillBits = 1, lineBits = 0;
        writer.Bits(fillBits, 4);
        writer.Bits(lineBits, 4);
        size_t fillStart = 0, lineStart = 0;
        for (const sRecord& record : Records)
            WriteRecord(writer, record, fillStart, lineStart, fillBits, lineBits);
        writer.Bits(0, 6);  // end of shape
        writer.Align();
        return writer.Bytes;
    }

    const int Version;

private:
    enum class eRecord { Style, Move, Line, Curve, NewStyles };
    struct sRecord {
        eRecord Kind;
        uint32_t Fill0 = 0, Fill1 = 0, LineStyle = 0;
        int32_t X = 0, Y = 0, X2 = 0, Y2 = 0;
    };

    static unsigned UnsignedBits(size_t count)
    {
        unsigned bits = 0;
        while ((size_t{1} << bits) <= count)
            ++bits;
        return bits;
    }

    void WriteCount(cBitWriter& writer, size_t count) const
    {
        if (count >= 0xFF && Version >= 2) {
            writer.U8(0xFF);
            writer.U16(static_cast<uint16_t>(count));
        } else {
            writer.U8(static_cast<uint8_t>(count));
        }
    }

    // A fill style; with end, a morph fill style whose end values are end's.
    void WriteFill(cBitWriter& writer, const sTestFill& fill, const sTestFill* end) const
    {
        bool alpha = Version >= 3 || end != nullptr;
        writer.U8(fill.Type);
        if (fill.Type == 0x00) {
            WriteColor(writer, fill.Color, alpha);
            if (end != nullptr)
                WriteColor(writer, end->Color, alpha);
        } else if (fill.Type < 0x40) {
            WriteMatrix(writer, fill.Matrix);
            if (end != nullptr)
                WriteMatrix(writer, end->Matrix);
            writer.U8(static_cast<uint8_t>(fill.Spread << 6 | fill.Interpolation << 4 | fill.Stops.size()));
            for (size_t i = 0; i < fill.Stops.size(); ++i) {
                writer.U8(fill.Stops[i].first);
                WriteColor(writer, fill.Stops[i].second, alpha);
                if (end != nullptr) {
                    const auto& stop = i < end->Stops.size() ? end->Stops[i] : fill.Stops[i];
                    writer.U8(stop.first);
                    WriteColor(writer, stop.second, alpha);
                }
            }
            if (fill.Type == 0x13)
                writer.U16(0x0080);  // focal point 0.5
        } else {
            writer.U16(fill.BitmapId);
            WriteMatrix(writer, fill.Matrix);
            if (end != nullptr)
                WriteMatrix(writer, end->Matrix);
        }
    }

    // A line style; with end, a morph line style whose end values are end's.
    void WriteLine(cBitWriter& writer, const sTestLine& line, const sTestLine* end) const
    {
        bool alpha = Version >= 3 || end != nullptr;
        writer.U16(line.Width);
        if (end != nullptr)
            writer.U16(end->Width);
        if (Version == 4) {
            writer.Bits(line.StartCap, 2);
            writer.Bits(line.Join, 2);
            writer.Bits(line.HasFill ? 1 : 0, 1);
            writer.Bits(0, 3);  // scales both ways, no pixel hinting
            writer.Bits(0, 5);
            writer.Bits(line.NoClose ? 1 : 0, 1);
            writer.Bits(line.EndCap, 2);
            if (line.Join == 2)
                writer.U16(line.MiterLimit);
            if (line.HasFill) {
                WriteFill(writer, line.Fill, end != nullptr ? &end->Fill : nullptr);
                return;
            }
        }
        WriteColor(writer, line.Color, alpha);
        if (end != nullptr)
            WriteColor(writer, end->Color, alpha);
    }

    void WriteStyles(cBitWriter& writer, size_t fillFrom, size_t fillTo, size_t lineFrom, size_t lineTo,
                     unsigned& fillBits, unsigned& lineBits) const
    {
        writer.Align();
        WriteCount(writer, fillTo - fillFrom);
        for (size_t i = fillFrom; i < fillTo; ++i)
            WriteFill(writer, Fills[i], nullptr);
        WriteCount(writer, lineTo - lineFrom);
        for (size_t i = lineFrom; i < lineTo; ++i)
            WriteLine(writer, Lines[i], nullptr);
        fillBits = UnsignedBits(fillTo - fillFrom);
        lineBits = UnsignedBits(lineTo - lineFrom);
        writer.Bits(fillBits, 4);
        writer.Bits(lineBits, 4);
    }

    void WriteRecord(cBitWriter& writer, const sRecord& record, size_t& fillStart, size_t& lineStart,
                     unsigned& fillBits, unsigned& lineBits) const
    {
        switch (record.Kind) {
        case eRecord::Style:
            writer.Bits(0, 1);
            writer.Bits(0b0111 << 1, 5);  // line, fill 1, fill 0, no move
            writer.Bits(record.Fill0, fillBits);
            writer.Bits(record.Fill1, fillBits);
            writer.Bits(record.LineStyle, lineBits);
            break;
        case eRecord::Move: {
            writer.Bits(0, 1);
            writer.Bits(0b00001, 5);
            unsigned bits = std::max(SignedBits(record.X), SignedBits(record.Y));
            writer.Bits(bits, 5);
            writer.Bits(static_cast<uint32_t>(record.X), bits);
            writer.Bits(static_cast<uint32_t>(record.Y), bits);
            break;
        }
        case eRecord::Line: {
            unsigned bits = std::max({SignedBits(record.X), SignedBits(record.Y), 2u});
            writer.Bits(0b11, 2);
            writer.Bits(bits - 2, 4);
            if (record.X != 0 && record.Y != 0) {
                writer.Bits(1, 1);  // general line
                writer.Bits(static_cast<uint32_t>(record.X), bits);
                writer.Bits(static_cast<uint32_t>(record.Y), bits);
            } else {
                bool vertical = record.X == 0;
                writer.Bits(0, 1);
                writer.Bits(vertical ? 1 : 0, 1);
                writer.Bits(static_cast<uint32_t>(vertical ? record.Y : record.X), bits);
            }
            break;
        }
        case eRecord::Curve: {
            unsigned bits = std::max({SignedBits(record.X), SignedBits(record.Y), SignedBits(record.X2),
                                      SignedBits(record.Y2), 2u});
            writer.Bits(0b10, 2);
            writer.Bits(bits - 2, 4);
            for (int32_t value : {record.X, record.Y, record.X2, record.Y2})
                writer.Bits(static_cast<uint32_t>(value), bits);
            break;
        }
        case eRecord::NewStyles: {
            writer.Bits(0, 1);
            writer.Bits(0b10000, 5);
            size_t fillEnd = Fills.size(), lineEnd = Lines.size();
            for (const sRecord* next = &record + 1; next != Records.data() + Records.size(); ++next) {
                if (next->Kind == eRecord::NewStyles) {
                    fillEnd = static_cast<size_t>(next->X);
                    lineEnd = static_cast<size_t>(next->Y);
                    break;
                }
            }
            WriteStyles(writer, fillStart, fillEnd, lineStart, lineEnd, fillBits, lineBits);
            fillStart = fillEnd;
            lineStart = lineEnd;
            break;
        }
        }
    }

    std::vector<sTestFill> Fills;
    std::vector<sTestLine> Lines;
    std::vector<sRecord> Records;
    int32_t PenX = 0, PenY = 0;
    size_t FillBase = 0, LineBase = 0;
};
