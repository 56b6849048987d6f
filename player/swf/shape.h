#pragma once
// Shapes as the movie defines them: fill and line styles and the edges that
// separate the fills, in twips in the shape's own coordinates (y grows
// downwards). Read from DefineShape 1 to 4 and, through the morph reader,
// DefineMorphShape 1 and 2.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "player/swf/movie_bitmap.h"
#include "player/swf/records.h"
#include "player/swf/swf_movie.h"

struct sPoint {
    double X = 0, Y = 0;
};

// Solid fills are drawn in their colour, gradients and bitmap fills with
// their colours laid out by their matrix. Color holds a stand-in for the
// others: for a gradient the average of its colours over its ratios 0 to
// 255 (the colour between two stops blending linearly, the first and last
// colours holding before and after them), for a bitmap grey; the stand-in
// is drawn when the gradient or bitmap cannot be. A gradient without stops
// is drawn all in opaque black.
enum class eFillKind { Solid, Gradient, Bitmap };

constexpr uint32_t BitmapStandInColor = 0xFF808080;
constexpr uint32_t EmptyGradientColor = 0xFF000000;

struct sGradientStop {
    uint8_t Ratio;
    uint32_t Color;  // 0xAARRGGBB
};

// What a gradient shows beyond its ends.
enum class eGradientSpread { Pad, Reflect, Repeat };

// Pixels a script paints, which a bitmap fill of a script's drawing shows
// as they are when it is drawn.
class cLivePixels {
public:
    virtual ~cLivePixels() = default;
    virtual std::shared_ptr<const sMovieBitmap> Shown() const = 0;
};

struct sFillStyle {
    eFillKind Kind = eFillKind::Solid;
    uint32_t Color = 0xFF000000;  // 0xAARRGGBB
    // Gradients and bitmaps: the matrix that takes the gradient square
    // (-16384 to 16384 twips each way) or the bitmap's pixels (20 twips each
    // at full size) to the shape's twips.
    sMatrix Matrix;
    // Gradients: linear along x or radial, the stops in the order stored,
    // the spread, whether colours blend between stops in linear RGB (else
    // as stored, in sRGB), and a radial gradient's focal point on the x
    // axis (-1 to 1 of its radius; 0 is the centre).
    bool Radial = false;
    std::vector<sGradientStop> Stops;
    eGradientSpread Spread = eGradientSpread::Pad;
    bool LinearRgb = false;
    double Focus = 0;
    // Bitmaps: the bitmap character, whether it repeats beyond its edges (or
    // stops at them) and whether it is smoothed when scaled.
    uint16_t BitmapId = 0;
    bool BitmapRepeats = true, BitmapSmoothed = true;
    // In place of the character: a script's bitmap (beginBitmapFill).
    std::shared_ptr<const cLivePixels> LivePixels;
};

enum class eLineCap { Round, None, Square };
enum class eLineJoin { Round, Bevel, Miter };

// Lines of DefineShape 1 to 3 have round caps and joins and scale with
// their shape; DefineShape4 states the rest, and may fill a line with a
// fill style (a gradient or bitmap) in place of its colour; Color then
// holds the fill's (stand-in) colour.
struct sLineStyle {
    uint16_t Width = 20;  // twips
    uint32_t Color = 0xFF000000;
    eLineCap StartCap = eLineCap::Round, EndCap = eLineCap::Round;
    eLineJoin Join = eLineJoin::Round;
    double MiterLimit = 3;  // with Join Miter: the limit factor the file states
    bool NoHorizontalScale = false, NoVerticalScale = false;
    bool PixelHinting = false;
    bool NoClose = false;  // a path ending at its start gets caps, not a join
    bool Filled = false;   // drawn with Fill
    sFillStyle Fill;
};

// One edge: a straight line (Control equals To) or a quadratic curve. Style
// numbers index the shape's style tables from 1; 0 is none, and so is a
// number beyond the style arrays in use. A shape's new style arrays are
// appended to its tables, so numbers are absolute. Seen on the screen
// (y downwards), fill 1 lies on the right of the drawing direction and
// fill 0 on the left.
struct sShapeEdge {
    sPoint From, Control, To;
    bool Curved = false;
    uint32_t Fill0 = 0, Fill1 = 0, Line = 0;
};

// A shape's styles come in layers: those of the tag's style arrays, then
// those of each style change record that brings new arrays. Each layer is
// drawn whole, its fills and then its lines, before the next one. A layer
// begins at these indexes into the shape's tables: its styles are numbered
// from FirstFill + 1 and FirstLine + 1.
struct sStyleLayer {
    uint32_t FirstFill = 0, FirstLine = 0;
};

struct sShape {
    sTwipsRect Bounds;      // with the lines' widths
    sTwipsRect EdgeBounds;  // of the edges alone; DefineShape4 states it, else Bounds
    bool NonScalingStrokes = false, ScalingStrokes = false;  // DefineShape4's flags
    std::vector<sFillStyle> Fills;
    std::vector<sLineStyle> Lines;
    std::vector<sShapeEdge> Edges;
    std::vector<sStyleLayer> LaterLayers;  // each layer after the first; none: one layer of every style
};

// Edges of one shape beyond this many, fill or line styles beyond this
// many in its tables, and style layers beyond this many, are not read: the
// shape ends there, as a damaged one does.
constexpr size_t MaxShapeEdges = size_t{1} << 20;
constexpr size_t MaxShapeStyles = size_t{1} << 16;
constexpr size_t MaxShapeLayers = size_t{1} << 16;

namespace SwfTag {
constexpr uint16_t DefineShape = 2;
constexpr uint16_t DefineShape2 = 22;
constexpr uint16_t DefineShape3 = 32;
constexpr uint16_t DefineMorphShape = 46;
constexpr uint16_t DefineShape4 = 83;
constexpr uint16_t DefineMorphShape2 = 84;
}  // namespace SwfTag

// Reads a DefineShape, DefineShape2, 3 or 4 tag (its data after the tag
// header) into the character id and shape; false when it is damaged (what
// was read before the damage is kept) or no shape tag.
bool ReadShape(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sShape& shape);
