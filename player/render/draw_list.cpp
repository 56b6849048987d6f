/*
 * Flattens a clip tree into a draw list by a depth-first walk. Matrices and colour transforms are
 * composed on the way down, so each listed shape carries its full transform and needs no parent.
 * AddClip handles one display list and its masks, and the objects in it pass through the layer
 * step before their content is added, which leads back to AddClip for nested sprites. Begin and
 * end items are kept in pairs, and a new frame must be begun in the shape library before the walk
 * looks up shapes.
 */
#include "player/render/draw_list.h"

#include <algorithm>

#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

namespace {

class cDrawListBuilder {
public:
    cDrawListBuilder(cShapeLibrary& shapes, tDrawList& list, size_t maxShapes)
        : Shapes(shapes), List(list), ShapesLeft(maxShapes)
    {
    }

    // The objects of clip in depth order, inside the clip's masks. Clips
    // cannot nest deeper than MaxClipNesting; nesting guards it here too.
    void AddClip(const cMovieClip& clip, const sAffine& matrix, const sColorMix& color, int nesting)
    {
        // Added before the display list, so that it lies beneath the clip's objects and outside
        // their masks.
        if (clip.Drawing != nullptr && !clip.Drawing->Empty())
            AddShape(eDrawKind::Shape, Shapes.FindDrawing(*clip.Drawing), matrix, color);
        std::vector<int> masks;  // the last depth each open mask reaches, innermost last
        for (const auto& [depth, object] : clip.DisplayList) {
            // Masks that end before this depth are closed first. A mask reaching depth 5 still
            // covers an object at 5 and is closed on meeting one at 6.
            for (; !masks.empty() && depth > masks.back(); masks.pop_back())
                List.push_back({eDrawKind::EndMask, nullptr, sAffine(), sColorMix(), nullptr});
            sAffine objectMatrix = sAffine::From(object.Matrix).Then(matrix);
            sColorMix objectColor = sColorMix::From(object.ColorTransform).Then(color);
            if (object.ClipDepth == 0) {
                // The grid step takes the parent's matrix, not the composed one, because it has to
                // treat the object's own scale apart from its position.
                if (object.Visible && !AddGridClip(object, matrix, objectColor, nesting))
                    AddLayeredObject(object, objectMatrix, objectColor, nesting);
                continue;
            }
            // An inner mask is cut to the one around it, which keeps the ends in stack order:
            // inside a mask reaching 5, a clip layer with clip depth 9 reaches 5 too.
            int reach = masks.empty() ? object.ClipDepth : std::min<int>(object.ClipDepth, masks.back());
            // The reach is tested first, so a layer masking nothing adds no items. Only a mask
            // that was really begun is pushed, or an EndMask would have no partner.
            if (reach > depth && AddMask(object, objectMatrix, objectColor, nesting))
                masks.push_back(reach);
        }
        // Masks reaching past the last object are closed here, so none leaks into the parent clip.
        for (; !masks.empty(); masks.pop_back())
            List.push_back({eDrawKind::EndMask, nullptr, sAffine(), sColorMix(), nullptr});
    }

private:
    // A sprite with a nine-slice grid scaled by its placement: its shapes
    // as the grid scales them, what else it holds scaled as usual. False
    // when the grid does not apply: there is none, the placement turns or
    // skews, the sprite has filters, a blend mode or clip layers.
    bool AddGridClip(const sDisplayObject& object, const sAffine& parent, const sColorMix& color, int nesting)
    {
        const sTwipsRect* grid = object.Clip != nullptr ? Shapes.ScalingGrid(object.CharacterId) : nullptr;
        // Every test that can fail comes before the first item is added: on false the caller draws
        // the object the usual way, and items already listed would appear twice.
        if (grid == nullptr || nesting >= MaxClipNesting || !object.Filters.empty() ||
            object.BlendMode != eBlendMode::Normal)
            return false;
        const cMovieClip& clip = *object.Clip;
        // The box around the sprite's direct shapes, in the sprite's own coordinates. Hidden
        // children count too, so hiding one does not change how the grid maps; nested sprites do
        // not count.
        sBounds extent;
        for (const auto& [depth, child] : clip.DisplayList) {
            if (child.ClipDepth != 0)
                return false;
            if (const sDrawnShape* shape = child.Clip == nullptr ? Shapes.Find(child.Character, child.Ratio) : nullptr)
                extent.AddRect(shape->Shape.Bounds, sAffine::From(child.Matrix));
        }
        sAffine own = sAffine::From(object.Matrix);
        sGridMapping mapping;
        if (!GridMappingOf(*grid, extent, own, mapping))
            return false;
        // Shapes scaled through the grid get only the placement's translation. Using the whole
        // matrix would apply its scale a second time, on top of the mapping.
        sAffine moved;
        moved.Tx = own.Tx;
        moved.Ty = own.Ty;
        sAffine place = moved.Then(parent);
        if (clip.Drawing != nullptr && !clip.Drawing->Empty())
            AddShape(eDrawKind::Shape, Shapes.FindDrawing(*clip.Drawing), own.Then(parent), color);
        for (const auto& [depth, child] : clip.DisplayList) {
            if (!child.Visible)
                continue;
            sAffine childMatrix = sAffine::From(child.Matrix);
            sColorMix childColor = sColorMix::From(child.ColorTransform).Then(color);
            // Children that are not plain shapes take the full placement matrix instead of the
            // mapping.
            if (const sDrawnShape* shape = child.Clip == nullptr ? Shapes.Find(child.Character, child.Ratio) : nullptr)
                AddShape(eDrawKind::Shape, Shapes.FindGridScaled(*shape, childMatrix, mapping), place, childColor);
            else
                AddLayeredObject(child, childMatrix.Then(own).Then(parent), childColor, nesting + 1);
        }
        return true;
    }

    // An object with filters or a blend mode inside its layer, others as
    // they are.
    void AddLayeredObject(const sDisplayObject& object, const sAffine& matrix, const sColorMix& color, int nesting)
    {
        if (object.Filters.empty() && object.BlendMode == eBlendMode::Normal) {
            AddObject(object, matrix, color, nesting);
            return;
        }
        auto look = std::make_shared<sLayerLook>();
        look->Filters = object.Filters;
        look->BlendMode = object.BlendMode;
        // The layer needs no transform of its own, as the items inside carry theirs. Both ends
        // bypass the shape budget, so they stay paired when it runs out.
        List.push_back({eDrawKind::BeginLayer, nullptr, sAffine(), sColorMix(), std::move(look)});
        AddObject(object, matrix, color, nesting);
        List.push_back({eDrawKind::EndLayer, nullptr, sAffine(), sColorMix(), nullptr});
    }

    // The first kind that is set decides: a clip, bitmap or text field that yields nothing to draw
    // does not fall back to the character.
    void AddObject(const sDisplayObject& object, const sAffine& matrix, const sColorMix& color, int nesting)
    {
        if (object.Clip != nullptr) {
            if (nesting < MaxClipNesting)
                AddClip(*object.Clip, matrix, color, nesting + 1);
            return;
        }
        if (object.Bitmap != nullptr) {
            if (const sDrawnShape* shape = Shapes.FindBitmap(object.Bitmap->Shown(), object.SmoothBitmap))
                AddShape(eDrawKind::Shape, shape, matrix, color);
            return;
        }
        if (object.TextField != nullptr) {
            if (cTextField* field = TextFieldOf(cValue::Object(object.TextField)))
                AddField(Shapes.FindField(*field), matrix, color);
            return;
        }
        if (const sDrawnShape* shape = Shapes.Find(object.Character, object.Ratio)) {
            AddShape(eDrawKind::Shape, shape, matrix, color);
        } else if (const std::vector<sDrawnGlyph>* glyphs = Shapes.FindText(object.Character)) {
            for (const sDrawnGlyph& glyph : *glyphs)
                AddShape(eDrawKind::Shape, glyph.Shape, glyph.Matrix.Then(matrix), glyph.Color.Then(color));
        }
    }

    // A text field's box, then its glyphs, inside the box when they pass it.
    void AddField(const sDrawnField& field, const sAffine& matrix, const sColorMix& color)
    {
        if (field.Box != nullptr)
            AddShape(eDrawKind::Shape, field.Box, matrix, color);
        // Leaving before the mask begins avoids an empty pair of mask items.
        if (field.Glyphs.empty())
            return;
        if (field.Clip != nullptr)
            List.push_back({eDrawKind::BeginMask, field.Clip, matrix, color, nullptr});
        for (const sDrawnGlyph& glyph : field.Glyphs)
            AddShape(eDrawKind::Shape, glyph.Shape, glyph.Matrix.Then(matrix), glyph.Color.Then(color));
        if (field.Clip != nullptr)
            List.push_back({eDrawKind::EndMask, nullptr, sAffine(), sColorMix(), nullptr});
    }

    // Adds a shape or mask shape while the frame may have more.
    void AddShape(eDrawKind kind, const sDrawnShape* shape, const sAffine& matrix, const sColorMix& color)
    {
        // Shapes are dropped silently from here on, while the walk continues so that open masks
        // and layers still get their ends.
        if (ShapesLeft == 0)
            return;
        --ShapesLeft;
        List.push_back({kind, shape, matrix, color, nullptr});
    }

    // The items of a clip layer's mask: the first of its shapes begins it;
    // false when its character is neither shape nor sprite.
    bool AddMask(const sDisplayObject& object, const sAffine& matrix, const sColorMix& color, int nesting)
    {
        // An index, because adding items may reallocate the list.
        size_t begin = List.size();
        if (object.Clip != nullptr) {
            AddMaskShapes(*object.Clip, matrix, color, nesting + 1);
        } else if (const sDrawnShape* shape = Shapes.Find(object.Character, object.Ratio)) {
            AddShape(eDrawKind::MaskShape, shape, matrix, color);
        } else {
            return false;
        }
        // Also reached when the shape budget is spent. The mask then hides what it covers instead
        // of letting it show unmasked.
        if (List.size() == begin)
            List.push_back({eDrawKind::MaskShape, nullptr, matrix, color, nullptr});
        // The shapes were all added as MaskShape; relabelling the first turns three of them into
        // BeginMask, MaskShape, MaskShape.
        List[begin].Kind = eDrawKind::BeginMask;
        return true;
    }

    // Every shape the clip shows, its own clip layers left out.
    void AddMaskShapes(const cMovieClip& clip, const sAffine& matrix, const sColorMix& color, int nesting)
    {
        // The callers pass the level being entered, so this allows the same depth as the test
        // before AddClip in AddObject.
        if (nesting > MaxClipNesting)
            return;
        if (clip.Drawing != nullptr && !clip.Drawing->Empty())
            AddShape(eDrawKind::MaskShape, Shapes.FindDrawing(*clip.Drawing), matrix, color);
        for (const auto& [depth, object] : clip.DisplayList) {
            // Visibility counts for what the mask sprite contains, though AddMask does not test it
            // for the mask layer itself.
            if (object.ClipDepth != 0 || !object.Visible)
                continue;
            sAffine objectMatrix = sAffine::From(object.Matrix).Then(matrix);
            sColorMix objectColor = sColorMix::From(object.ColorTransform).Then(color);
            if (object.Clip != nullptr)
                AddMaskShapes(*object.Clip, objectMatrix, objectColor, nesting + 1);
            else if (const sDrawnShape* shape = Shapes.Find(object.Character, object.Ratio))
                AddShape(eDrawKind::MaskShape, shape, objectMatrix, objectColor);
        }
    }

    cShapeLibrary& Shapes;
    tDrawList& List;
    // Shared by the whole walk, nested clips and masks included, so the limit holds for the list
    // and not for each clip.
    size_t ShapesLeft;
};

}  // namespace

bool sDrawItem::operator==(const sDrawItem& other) const
{
    // Each build allocates new looks, so comparing pointers alone would make every list with a
    // layer differ from the last. Equal contents count as the same.
    bool sameLook = Look == other.Look || (Look != nullptr && other.Look != nullptr && *Look == *other.Look);
    return Kind == other.Kind && Shape == other.Shape && Matrix == other.Matrix && Color == other.Color && sameLook;
}

tDrawList BuildDrawList(const cMovieClip& root, cShapeLibrary& shapes, size_t maxShapes)
{
    // The frame is raised to 0 if the root reports a negative one.
    shapes.NewFrame(std::max(root.CurrentFrame(), 0));
    tDrawList list;
    // Scripts can move, scale and fade the root too.
    const sDisplayObject* placement = root.Placement();
    sAffine matrix = placement != nullptr ? sAffine::From(placement->Matrix) : sAffine();
    sColorMix color = placement != nullptr ? sColorMix::From(placement->ColorTransform) : sColorMix();
    if (placement == nullptr || placement->Visible)
        cDrawListBuilder(shapes, list, maxShapes).AddClip(root, matrix, color, 0);
    return list;
}

tDrawList BuildClipDrawList(const cMovieClip& clip, cShapeLibrary& shapes, const sAffine& matrix,
                            const sColorMix& color, size_t maxShapes)
{
    // The frame comes from the movie's shared state, since clip need not be the root. The clip's
    // own placement is not read, so a hidden clip is listed as well.
    shapes.NewFrame(clip.Shared().MovieFrame);
    tDrawList list;
    cDrawListBuilder(shapes, list, maxShapes).AddClip(clip, matrix, color, 0);
    return list;
}
