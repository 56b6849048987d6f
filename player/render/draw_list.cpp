#include "player/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

namespace {

class cDrawListBuilder {
public:
    cDrawListBuilder(cShapeLibrary& shapes, tDrawList& list, size_t maxShapes, const cScriptMasks& masks)
        : Shapes(shapes), List(list), ShapesLeft(maxShapes), Masks(masks)
    {
    }

    // The objects of clip in depth order, inside the clip's masks. Clips
    // cannot nest deeper than MaxClipNesting; nesting guards it here too.
    void AddClip(const cMovieClip& clip, const sAffine& matrix, const sColorMix& color, int nesting)
    {
        if (clip.Drawing != nullptr && !clip.Drawing->Empty())
            AddShape(eDrawKind::Shape, Shapes.FindDrawing(*clip.Drawing), matrix, color);
        // The clip depth of each clip layer open, innermost last. A clip
        // layer opened inside another may reach further, and keeps the
        // outer one open as long as it reaches.
        std::vector<int> layers;
        for (const auto& [depth, object] : clip.DisplayList) {
            for (; !layers.empty() && depth > layers.back(); layers.pop_back())
                EndMask();
            sAffine objectMatrix = sAffine::From(object.Matrix).Then(matrix);
            if (object.ClipDepth == 0) {
                AddShown(clip, object, matrix, objectMatrix, sColorMix::From(object.ColorTransform).Then(color),
                         nesting);
            } else if (object.ClipDepth > depth && BeginMask(object, objectMatrix, nesting)) {
                layers.push_back(object.ClipDepth);
            }
        }
        for (; !layers.empty(); layers.pop_back())
            EndMask();
    }

    // clip alone through matrix in place of its placement, as scripts draw
    // it into a bitmap: inside its script mask, which lies over it as the
    // two stand on the stage. A clip that masks another draws nothing.
    void AddClipAlone(const cMovieClip& clip, const sAffine& matrix, const sColorMix& color)
    {
        const cObject* self = clip.Variables.get();
        if (self != nullptr && Masks.IsMask(self))
            return;
        const cObject* mask = self != nullptr ? Masks.MaskOf(self) : nullptr;
        const sDisplayObject* placement = clip.Placement();
        bool masked = mask != nullptr && clip.Parent != nullptr && placement != nullptr;
        if (masked && !BeginScriptMask(*mask, *clip.Parent, *placement, matrix, 0))
            return;
        AddClip(clip, matrix, color, 0);
        if (masked)
            EndMask();
    }

private:
    // An object of parent that is not a clip layer, inside its script mask
    // when it has one. Masks and invisible objects are not drawn.
    void AddShown(const cMovieClip& parent, const sDisplayObject& object, const sAffine& parentMatrix,
                  const sAffine& matrix, const sColorMix& color, int nesting)
    {
        const cObject* self = ScriptObject(object);
        if (!object.Visible || (self != nullptr && Masks.IsMask(self)))
            return;
        const cObject* mask = self != nullptr ? Masks.MaskOf(self) : nullptr;
        if (mask != nullptr && !BeginScriptMask(*mask, parent, object, matrix, nesting))
            return;
        if (!AddGridClip(object, parentMatrix, color, nesting))
            AddLayeredObject(object, matrix, color, nesting);
        if (mask != nullptr)
            EndMask();
    }

    // The script object of a clip or text field, which masks name; null
    // for other objects.
    static const cObject* ScriptObject(const sDisplayObject& object)
    {
        return object.Clip != nullptr ? object.Clip->Variables.get() : object.TextField.get();
    }

    // The transform from clip's space to the space of the top of its tree.
    static sAffine TreeMatrix(const cMovieClip* clip)
    {
        sAffine matrix;
        for (; clip != nullptr && clip->Parent != nullptr; clip = clip->Parent) {
            const sDisplayObject* placement = clip->Placement();
            if (placement == nullptr)
                break;
            matrix = matrix.Then(sAffine::From(placement->Matrix));
        }
        return matrix;
    }

    // Begins the mask of object (of parent, drawn through matrix): the mask
    // lies over the object as the two lie on the stage, whatever the object
    // is drawn through. False when the object cannot be shown: the mask
    // stands nowhere, or the object is flattened on the stage.
    bool BeginScriptMask(const cObject& mask, const cMovieClip& parent, const sDisplayObject& object,
                         const sAffine& matrix, int nesting)
    {
        const cMovieClip* maskParent = nullptr;
        const sDisplayObject* maskPlacement = nullptr;
        if (mask.Clip != nullptr) {
            maskParent = mask.Clip->Parent;
            maskPlacement = mask.Clip->Placement();
        } else if (const cTextField* field = dynamic_cast<const cTextField*>(mask.Host.get())) {
            maskParent = field->ParentClip();
            maskPlacement = field->Placement();
        }
        sAffine toObject;
        if (maskPlacement == nullptr ||
            !Inverted(sAffine::From(object.Matrix).Then(TreeMatrix(&parent)), toObject))
            return false;
        sAffine maskMatrix = sAffine::From(maskPlacement->Matrix).Then(TreeMatrix(maskParent)).Then(toObject);
        BeginMask(*maskPlacement, maskMatrix.Then(matrix), nesting);
        return true;
    }

    // Begins a mask of what object shows through matrix: false, and
    // nothing begins, when the object is of a kind that does not mask.
    bool BeginMask(const sDisplayObject& object, const sAffine& matrix, int nesting)
    {
        size_t begin = List.size();
        if (!AddMaskObject(object, matrix, nesting))
            return false;
        if (List.size() == begin)
            List.push_back({eDrawKind::MaskShape, nullptr, matrix, sColorMix(), nullptr});
        List[begin].Kind = eDrawKind::BeginMask;
        ++OpenMasks;
        return true;
    }

    void EndMask()
    {
        List.push_back({eDrawKind::EndMask, nullptr, sAffine(), sColorMix(), nullptr});
        --OpenMasks;
    }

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
    // Glyphs of the system's fonts show neither under a mask nor turned or
    // skewed; the box does.
    void AddField(const sDrawnField& field, const sAffine& matrix, const sColorMix& color)
    {
        if (field.Box != nullptr)
            AddShape(eDrawKind::Shape, field.Box, matrix, color);
        if (field.Glyphs.empty() || (field.DeviceFonts && (OpenMasks > 0 || Turns(matrix))))
            return;
        if (field.Clip != nullptr)
            List.push_back({eDrawKind::BeginMask, field.Clip, matrix, color, nullptr});
        for (const sDrawnGlyph& glyph : field.Glyphs)
            AddShape(eDrawKind::Shape, glyph.Shape, glyph.Matrix.Then(matrix), glyph.Color.Then(color));
        if (field.Clip != nullptr)
            List.push_back({eDrawKind::EndMask, nullptr, sAffine(), sColorMix(), nullptr});
    }

    // Whether matrix turns or skews: a part finer than the 16.16 fixed
    // point of placements does not count.
    static bool Turns(const sAffine& matrix)
    {
        constexpr double Finest = 1.0 / 65536;
        return std::fabs(matrix.B) >= Finest || std::fabs(matrix.C) >= Finest;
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

    // The mask shapes of what object shows through matrix, whether visible
    // or not: shapes, glyphs of static texts and of text fields in the
    // movie's fonts, bitmaps, and clips with everything in them. False for
    // objects of other kinds.
    bool AddMaskObject(const sDisplayObject& object, const sAffine& matrix, int nesting)
    {
        if (object.Clip != nullptr) {
            if (nesting < MaxClipNesting)
                AddMaskShapes(*object.Clip, matrix, nesting + 1);
            return true;
        }
        if (object.Bitmap != nullptr) {
            AddShape(eDrawKind::MaskShape, Shapes.FindBitmap(object.Bitmap->Shown(), object.SmoothBitmap), matrix,
                     sColorMix());
            return true;
        }
        if (object.TextField != nullptr) {
            cTextField* field = TextFieldOf(cValue::Object(object.TextField));
            const sDrawnField* drawn = field != nullptr ? &Shapes.FindField(*field) : nullptr;
            if (drawn != nullptr && !drawn->DeviceFonts)
                AddMaskGlyphs(drawn->Glyphs, matrix);
            return true;
        }
        if (const sDrawnShape* shape = Shapes.Find(object.Character, object.Ratio)) {
            AddShape(eDrawKind::MaskShape, shape, matrix, sColorMix());
            return true;
        }
        const std::vector<sDrawnGlyph>* glyphs = Shapes.FindText(object.Character);
        if (glyphs != nullptr)
            AddMaskGlyphs(*glyphs, matrix);
        return glyphs != nullptr;
    }

    void AddMaskGlyphs(const std::vector<sDrawnGlyph>& glyphs, const sAffine& matrix)
    {
        for (const sDrawnGlyph& glyph : glyphs)
            AddShape(eDrawKind::MaskShape, glyph.Shape, glyph.Matrix.Then(matrix), sColorMix());
    }

    // Everything the clip shows, its own clip layers and masks left out.
    void AddMaskShapes(const cMovieClip& clip, const sAffine& matrix, int nesting)
    {
        if (clip.Drawing != nullptr && !clip.Drawing->Empty())
            AddShape(eDrawKind::MaskShape, Shapes.FindDrawing(*clip.Drawing), matrix, sColorMix());
        for (const auto& [depth, object] : clip.DisplayList) {
            const cObject* self = ScriptObject(object);
            if (object.ClipDepth == 0 && (self == nullptr || !Masks.IsMask(self)))
                AddMaskObject(object, sAffine::From(object.Matrix).Then(matrix), nesting);
        }
    }

    cShapeLibrary& Shapes;
    tDrawList& List;
    size_t ShapesLeft;
    const cScriptMasks& Masks;
    int OpenMasks = 0;  // clip layers and script masks open around what is added now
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
    shapes.NewFrame(std::max(root.CurrentFrame(), 0));
    tDrawList list;
    // Scripts can move, scale and fade the root too.
    const sDisplayObject* placement = root.Placement();
    sAffine matrix = placement != nullptr ? sAffine::From(placement->Matrix) : sAffine();
    sColorMix color = placement != nullptr ? sColorMix::From(placement->ColorTransform) : sColorMix();
    if (placement == nullptr || placement->Visible)
        cDrawListBuilder(shapes, list, maxShapes, root.Shared().Masks).AddClip(root, matrix, color, 0);
    return list;
}

tDrawList BuildClipDrawList(const cMovieClip& clip, cShapeLibrary& shapes, const sAffine& matrix,
                            const sColorMix& color, size_t maxShapes)
{
    shapes.NewFrame(clip.Shared().MovieFrame);
    tDrawList list;
    cDrawListBuilder(shapes, list, maxShapes, clip.Shared().Masks).AddClipAlone(clip, matrix, color);
    return list;
}
