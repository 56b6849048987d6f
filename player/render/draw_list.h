#pragma once
// What one frame shows, flattened: the shapes of the display list and of
// every nested sprite in drawing order (a static text as the shapes of its
// glyphs, what scripts drew into a clip beneath the clip's objects), each with its transform and colour
// transform composed down from the root, and the clip layers that mask
// them. The renderer draws the list; two equal lists draw the same picture,
// so a frame whose list did not change is not drawn again.
#include <cstdint>
#include <memory>
#include <vector>

#include "player/render/draw_transforms.h"
#include "player/render/shape_library.h"
#include "player/swf/blend_mode.h"
#include "player/swf/filters.h"

class cMovieClip;

// A mask is one BeginMask item and the MaskShape items right after it: the
// union of their shapes' filled areas (lines do not count). What follows up
// to the matching EndMask shows only inside it, and inside the masks open
// around it. A mask shows what its object shows, visible or not: shapes,
// glyphs of static texts and of text fields in the movie's fonts (neither
// a field's box nor glyphs of the system's fonts mask), bitmaps, and what
// scripts drew; a sprite's mask holds every such shape in it, nested
// sprites' included, its own clip layers and masks left out. A mask
// showing nothing gives a BeginMask without a shape, through which nothing
// shows. Masks are never drawn themselves.
//
// A clip layer masks the objects of its clip above it up to its clip depth;
// one opened inside another that reaches further keeps the outer one open
// that far too. Clip layers of characters the movie does not define and
// those that mask no depth are left out. A mask set by a script masks its
// clip or text field wherever both stand, lying over it as the two lie on
// the stage. Glyphs of the system's fonts are not drawn inside a clip
// layer's or script's mask, nor through a matrix that turns or skews them.
//
// An object with filters or a blend mode is drawn alone into a layer,
// between a BeginLayer and its EndLayer: the layer's pixels are filtered,
// then put on what lies under them by the blend mode.
enum class eDrawKind {
    Shape,      // fill and stroke Shape
    BeginMask,  // a mask begins with Shape (null: a mask of nothing)
    MaskShape,  // Shape is one more part of the mask just begun
    EndMask,
    BeginLayer,  // what follows up to the matching EndLayer is drawn into a layer of Look
    EndLayer,
};

// How a layer is put on what lies under it.
struct sLayerLook {
    std::vector<sFilter> Filters;
    eBlendMode BlendMode = eBlendMode::Normal;
    bool operator==(const sLayerLook& other) const
    {
        return Filters == other.Filters && BlendMode == other.BlendMode;
    }
};

struct sDrawItem {
    eDrawKind Kind = eDrawKind::Shape;
    const sDrawnShape* Shape = nullptr;  // null for EndMask and layers
    sAffine Matrix;
    sColorMix Color;
    std::shared_ptr<const sLayerLook> Look;  // for BeginLayer
    bool operator==(const sDrawItem& other) const;
    bool operator!=(const sDrawItem& other) const { return !(*this == other); }
};

using tDrawList = std::vector<sDrawItem>;

// Shapes beyond this many in one frame are left out: a movie that places
// large texts many times cannot make a frame grow without end.
constexpr size_t MaxDrawShapes = size_t{1} << 20;

// The draw list of root and everything in it. Invisible clips (_visible
// false) and their contents are left out; _alpha and the other properties
// are in each placement's matrix and colour transform. Begins a new frame
// of shapes: the shapes in the list stay in place while the next list is
// built, so the two can be compared.
tDrawList BuildDrawList(const cMovieClip& root, cShapeLibrary& shapes, size_t maxShapes = MaxDrawShapes);

// The draw list of clip alone through matrix and color in place of its
// placement, as scripts draw a clip into a bitmap: visible or not, inside
// its script mask; a clip that masks another gives an empty list.
tDrawList BuildClipDrawList(const cMovieClip& clip, cShapeLibrary& shapes, const sAffine& matrix,
                            const sColorMix& color, size_t maxShapes = MaxDrawShapes);
