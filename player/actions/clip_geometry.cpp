#include "player/actions/clip_geometry.h"

#include <algorithm>
#include <cmath>

#include "player/actions/shape_hit.h"
#include "player/bitmaps/script_bitmap.h"
#include "player/timeline/movie_clip.h"

namespace {

// A rectangle of a morph shape at ratio: each side goes linearly from the
// start shape's to the end shape's.
sTwipsRect Blend(const sTwipsRect& start, const sTwipsRect& end, uint16_t ratio)
{
    // Ratio 0 gives the start side and 65535 the end side. With sides 100 and 300, ratio 32768
    // makes t about 0.500008 and the side 200.0015, rounded to 200.
    double t = ratio / 65535.0;
    auto side = [t](int32_t a, int32_t b) { return static_cast<int32_t>(std::lround(a + (b - a) * t)); };
    return {side(start.XMin, end.XMin), side(start.XMax, end.XMax), side(start.YMin, end.YMin),
            side(start.YMax, end.YMax)};
}

// An attached bitmap covers its pixels from the clip's origin on; one
// without pixels (disposed) covers nothing.
bool BitmapRect(const cScriptBitmap& bitmap, sTwipsRect& rect)
{
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return false;
    const int32_t twips = static_cast<int32_t>(TwipsPerPixel);
    rect = {0, bitmap.Width() * twips, 0, bitmap.Height() * twips};
    return true;
}

void AddClip(const cMovieClip& clip, const sTwipsMatrix& toSpace, bool strokes, sTwipsBounds& bounds, int nesting)
{
    if (nesting > MaxClipNesting)
        return;
    if (clip.Drawing != nullptr && !clip.Drawing->Empty())
        bounds.Add(strokes ? clip.Drawing->Shape().Bounds : clip.Drawing->Shape().EdgeBounds, toSpace);
    for (const auto& [depth, object] : clip.DisplayList) {
        sTwipsMatrix matrix = sTwipsMatrix::From(object.Matrix).Then(toSpace);
        sTwipsRect rect;
        if (object.Clip != nullptr)
            AddClip(*object.Clip, matrix, strokes, bounds, nesting + 1);
        else if (object.Character != nullptr && CharacterRect(*object.Character, strokes, rect))
            bounds.Add(rect, matrix);
        else if (object.Bitmap != nullptr && BitmapRect(*object.Bitmap, rect))
            bounds.Add(rect, matrix);
    }
}

// The rectangle a point must fall in to lie on a character: a morph
// shape's is its rectangle at ratio.
bool ShownRect(const sCharacter& character, uint16_t ratio, sTwipsRect& rect)
{
    if (const sMorphShape* morph = character.As<sMorphShape>()) {
        rect = Blend(morph->Start.Bounds, morph->End.Bounds, ratio);
        return true;
    }
    return CharacterRect(character, true, rect);
}

// Whether the stage point (x, y) lies on a shape of clip, toStage taking
// the clip's coordinates to the stage's.
bool ClipShapesContain(const cMovieClip& clip, const sAffine& toStage, double x, double y, size_t& edges,
                       int nesting)
{
    if (nesting > MaxClipNesting)
        return false;
    // The first hit ends the walk, so edges grows only by what was looked at until then, nested
    // clips included.
    for (const auto& [depth, object] : clip.DisplayList) {
        sAffine matrix = sAffine::From(object.Matrix).Then(toStage);
        if (object.Clip != nullptr) {
            if (ClipShapesContain(*object.Clip, matrix, x, y, edges, nesting + 1))
                return true;
            continue;
        }
        if (object.Character != nullptr && CharacterContainsPoint(*object.Character, object.Ratio, matrix, x, y, edges))
            return true;
    }
    return false;
}

// The placements of clip and the clips it is in, as one matrix of either
// kind.
template <class tMatrix>
tMatrix PlacementsToStage(const cMovieClip& clip)
{
    tMatrix matrix;
    int nesting = 0;
    for (const cMovieClip* inner = &clip; inner != nullptr && nesting <= MaxClipNesting;
         inner = inner->Parent, ++nesting) {
        if (const sDisplayObject* placement = inner->Placement())
            matrix = matrix.Then(tMatrix::From(placement->Matrix));
    }
    return matrix;
}

}  // namespace

bool CharacterContainsPoint(const sCharacter& character, uint16_t ratio, const sAffine& toStage, double x, double y,
                            size_t& edges)
{
    sAffine toShape;
    if (!Inverted(toStage, toShape))
        return false;
    double shapeX = x, shapeY = y;
    Transform(toShape, shapeX, shapeY);
    sTwipsRect rect;
    if (!ShownRect(character, ratio, rect) || shapeX < rect.XMin || shapeX > rect.XMax ||
        shapeY < rect.YMin || shapeY > rect.YMax)
        return false;
    const sShape* shape = character.As<sShape>();
    const sMorphShape* morph = character.As<sMorphShape>();
    return (shape != nullptr && ShapeContains(*shape, shapeX, shapeY, edges)) ||
           (morph != nullptr && MorphShapeContains(*morph, ratio, shapeX, shapeY, edges)) ||
           character.As<sStaticText>() != nullptr;
}

bool ClipContainsPoint(const cMovieClip& clip, double x, double y, size_t& edges)
{
    return ClipShapesContain(clip, ClipToStage(clip), x, y, edges, 0);
}

sAffine ClipToStage(const cMovieClip& clip)
{
    return PlacementsToStage<sAffine>(clip);
}

sTwipsMatrix MeasuredClipToStage(const cMovieClip& clip)
{
    return PlacementsToStage<sTwipsMatrix>(clip);
}

sTwipsBounds ClipBounds(const cMovieClip& clip, const sTwipsMatrix& toSpace, bool strokes)
{
    sTwipsBounds bounds;
    AddClip(clip, toSpace, strokes, bounds, 0);
    return bounds;
}

bool CharacterRect(const sCharacter& character, bool strokes, sTwipsRect& rect)
{
    if (const sShape* shape = character.As<sShape>()) {
        rect = strokes ? shape->Bounds : shape->EdgeBounds;
    } else if (const sMorphShape* morph = character.As<sMorphShape>()) {
        rect = strokes ? morph->Start.Bounds : morph->Start.EdgeBounds;
    } else if (const sStaticText* text = character.As<sStaticText>()) {
        rect = text->Bounds;
    } else {
        return false;
    }
    return true;
}
