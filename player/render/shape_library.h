#pragma once
// The shapes of one movie made ready to draw from their definitions in the
// movie's dictionary: outlines and what their bitmap fills
// show, built where a shape is first drawn; morph shapes made at each
// ratio they are shown at; static texts as the glyph shapes of their
// embedded fonts. What a character no longer defined at the movie's frame
// made is let go once it is no longer drawn.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "player/render/bitmap_library.h"
#include "player/render/draw_transforms.h"
#include "player/render/fill_pictures.h"
#include "player/render/scaling_grid.h"
#include "player/render/shape_outline.h"
#include "player/render/text_field_shapes.h"
#include "player/timeline/clip_drawing.h"
#include "player/timeline/movie_definition.h"

// What the morph cache keeps, counted in edges and styles: the least
// recently used morph shapes go first, but never one found in the current
// or the previous frame.
constexpr size_t MaxMorphCacheParts = size_t{1} << 20;

class cShapeLibrary {
public:
    explicit cShapeLibrary(const cMovieDefinition& movie, size_t morphCacheParts = MaxMorphCacheParts,
                           uint64_t maxBitmapPixels = MaxLibraryBitmapPixels);

    // The shape of character (a morph shape at ratio, 0..65535), or null
    // when it is no shape. What it returns stays in place until two more
    // frames have begun.
    const sDrawnShape* Find(const sCharacter* character, uint16_t ratio);

    // The glyphs of a static text character, or null when it is no text;
    // glyphs of fonts the movie does not define are left out. They stay in
    // place as Find's shapes do.
    const std::vector<sDrawnGlyph>* FindText(const sCharacter* character);

    // The shape of what a script drew into a clip. It stays in place as
    // Find's shapes do.
    const sDrawnShape* FindDrawing(const cClipDrawing& drawing);

    // A rectangle of the bitmap's size showing its pixels as they are now,
    // smoothed or not; null for no pixels. It stays in place as Find's
    // shapes do.
    const sDrawnShape* FindBitmap(const std::shared_ptr<const sMovieBitmap>& pixels, bool smoothed);

    // shape as it shows in a sprite scaled by a nine-slice grid (placed in
    // the sprite by inner); it stays in place as Find's shapes do.
    const sDrawnShape* FindGridScaled(const sDrawnShape& shape, const sAffine& inner, const sGridMapping& mapping);
    // The nine-slice grid of sprite id, or null.
    const sTwipsRect* ScalingGrid(uint16_t id) const;

    // What a text field shows, laid out. It stays in place as Find's shapes do.
    const sDrawnField& FindField(cTextField& field) { return Fields.Find(field); }
    // Where text fields without embedded fonts take their glyphs from.
    void UseDeviceFonts(std::shared_ptr<cDeviceFonts> fonts) { Fields.UseDeviceFonts(std::move(fonts)); }

    // Begins the next frame, the main timeline standing at movieFrame
    // (BuildDrawList does this).
    void NewFrame(int movieFrame);

    // The number of morph shapes kept at their ratios.
    size_t MorphShapesMade() const { return MadeMorphs.size(); }
    // The pixels of the movie's bitmaps the shapes kept hold.
    uint64_t BitmapPixelsHeld() const { return Bitmaps.PixelsHeld(); }

private:
    struct sKeptShape {
        sDrawnShape Shape;
        uint64_t LastFrame = 0;
    };
    struct sKeptText {
        std::vector<sDrawnGlyph> Glyphs;
        std::vector<std::shared_ptr<const sDrawnFont>> Fonts;  // those the glyphs are of
        uint64_t LastFrame = 0;
    };
    using tMorphKey = std::pair<const sCharacter*, uint16_t>;
    // A shape with the bitmap characters its bitmap fills show: movies that
    // define a bitmap anew under the same id every frame (as video
    // converters write them) show the new one through the same shape.
    using tShapeKey = std::pair<const sCharacter*, std::vector<const sCharacter*>>;
    struct sMadeMorph {
        sDrawnShape Shape;
        uint64_t LastFrame;
        size_t Parts;
        std::list<tMorphKey>::iterator Use;
    };

    const sDrawnShape* ShapeOf(const sCharacter& character, const sShape& shape);
    const sDrawnShape* MorphAt(const sCharacter& character, const sMorphShape& morph, uint16_t ratio);
    std::shared_ptr<const sDrawnFont> FontOf(uint16_t id, int frame);
    // Lets the least recently used morph shapes go while the cache is over
    // its size.
    void TrimMorphs();
    // Whether what character made may go: it is no longer defined at the
    // movie's frame and was not drawn in the current or the previous frame.
    bool Gone(const sCharacter* character, uint64_t lastFrame) const;

    const cCharacterDictionary& Characters;
    const std::map<uint16_t, sFontInfo>& FontInfos;
    const std::map<uint16_t, sTwipsRect>& Grids;
    cBitmapLibrary Bitmaps;
    cFillPictures Pictures{Bitmaps};
    std::map<tShapeKey, sKeptShape> Shapes;
    std::map<const sCharacter*, std::shared_ptr<const sDrawnFont>> Fonts;
    std::map<const sCharacter*, sKeptText> Texts;
    std::map<tMorphKey, sMadeMorph> MadeMorphs;
    // By the drawing's stamp and the pixels of the script bitmaps it shows.
    std::map<std::pair<uint64_t, std::vector<const sMovieBitmap*>>, sKeptShape> Drawings;
    // Shapes scaled by grids, by shape, placement and mapping.
    std::map<std::pair<const sDrawnShape*, std::vector<double>>, sKeptShape> GridShapes;
    // Script bitmaps by their pixels (which the shape holds) and smoothing.
    std::map<std::pair<const sMovieBitmap*, bool>, sKeptShape> ScriptBitmaps;
    cTextFieldShapes Fields;
    std::list<tMorphKey> MorphUse;  // least recently used first
    const size_t MorphCacheParts;
    size_t PartsMade = 0;
    uint64_t Frame = 0;
    int MovieFrame = 0;
};
