#include "player/render/shape_library.h"

#include <algorithm>

namespace {

// The size of a shape as the morph cache counts it.
size_t Parts(const sShape& shape)
{
    return 1 + shape.Edges.size() + shape.Fills.size() + shape.Lines.size();
}

// Removes the entries of map that gone says may go.
template <class tMap, class tGone>
void EraseIf(tMap& map, tGone gone)
{
    for (auto entry = map.begin(); entry != map.end();)
        entry = gone(*entry) ? map.erase(entry) : std::next(entry);
}

}  // namespace

cShapeLibrary::cShapeLibrary(const cMovieDefinition& movie, size_t morphCacheParts, uint64_t maxBitmapPixels)
    : Characters(movie.Characters),
      FontInfos(movie.Fonts),
      Grids(movie.ScalingGrids),
      Bitmaps(movie.Characters, maxBitmapPixels),
      Fields([this](const sFontInfo& info) {
          for (const auto& [id, font] : FontInfos)
              if (&font == &info)
                  return FontOf(id, MovieFrame);
          return std::shared_ptr<const sDrawnFont>();
      }),
      MorphCacheParts(morphCacheParts)
{
}

const sDrawnShape* cShapeLibrary::Find(const sCharacter* character, uint16_t ratio)
{
    if (character == nullptr)
        return nullptr;
    if (const sShape* shape = character->As<sShape>())
        return ShapeOf(*character, *shape);
    if (const sMorphShape* morph = character->As<sMorphShape>())
        return MorphAt(*character, *morph, ratio);
    return nullptr;
}

const sDrawnShape* cShapeLibrary::ShapeOf(const sCharacter& character, const sShape& shape)
{
    tShapeKey key{&character, {}};
    for (const sFillStyle& fill : shape.Fills)
        if (fill.Kind == eFillKind::Bitmap)
            key.second.push_back(Characters.Find(fill.BitmapId, MovieFrame));
    auto [kept, made] = Shapes.try_emplace(std::move(key));
    if (made) {
        kept->second.Shape.Shape = shape;
        kept->second.Shape.Outline = BuildOutline(shape);
        kept->second.Shape.Pictures = Pictures.Make(shape, MovieFrame);
    }
    kept->second.LastFrame = Frame;
    return &kept->second.Shape;
}

const sDrawnShape* cShapeLibrary::FindDrawing(const cClipDrawing& drawing)
{
    // A drawing filled with script bitmaps is made anew when they change.
    std::vector<const sMovieBitmap*> live;
    for (const sFillStyle& fill : drawing.Shape().Fills)
        if (fill.LivePixels != nullptr)
            live.push_back(fill.LivePixels->Shown().get());
    auto [kept, made] = Drawings.try_emplace({drawing.Stamp(), std::move(live)});
    if (made) {
        kept->second.Shape.Shape = drawing.Shape();
        kept->second.Shape.Outline = BuildOutline(drawing.Shape());
        kept->second.Shape.Pictures = Pictures.Make(drawing.Shape(), MovieFrame);
    }
    kept->second.LastFrame = Frame;
    return &kept->second.Shape;
}

const sDrawnShape* cShapeLibrary::FindGridScaled(const sDrawnShape& shape, const sAffine& inner,
                                                 const sGridMapping& mapping)
{
    std::vector<double> key = {inner.A, inner.B, inner.C, inner.D, inner.Tx, inner.Ty};
    for (const sGridAxis& axis : {mapping.X, mapping.Y})
        key.insert(key.end(), {axis.Low, axis.GridLow, axis.GridHigh, axis.High, axis.Scale});
    auto [kept, made] = GridShapes.try_emplace({&shape, std::move(key)});
    if (made) {
        sDrawnShape& drawn = kept->second.Shape;
        drawn.Shape = GridScaled(shape.Shape, inner, mapping);
        drawn.Outline = BuildOutline(drawn.Shape);
        drawn.Pictures = Pictures.Make(drawn.Shape, MovieFrame);
    }
    kept->second.LastFrame = Frame;
    return &kept->second.Shape;
}

const sTwipsRect* cShapeLibrary::ScalingGrid(uint16_t id) const
{
    auto found = Grids.find(id);
    return found != Grids.end() ? &found->second : nullptr;
}

const sDrawnShape* cShapeLibrary::FindBitmap(const std::shared_ptr<const sMovieBitmap>& pixels, bool smoothed)
{
    if (pixels == nullptr)
        return nullptr;
    auto [kept, made] = ScriptBitmaps.try_emplace({pixels.get(), smoothed});
    if (made) {
        sDrawnShape& drawn = kept->second.Shape;
        int32_t right = static_cast<int32_t>(pixels->Width * TwipsPerPixel),
                bottom = static_cast<int32_t>(pixels->Height * TwipsPerPixel);
        drawn.Shape.Bounds = drawn.Shape.EdgeBounds = {0, right, 0, bottom};
        sFillStyle fill;
        fill.Kind = eFillKind::Bitmap;
        drawn.Shape.Fills.push_back(fill);
        const sPoint corners[] = {{0, 0}, {double(right), 0}, {double(right), double(bottom)}, {0, double(bottom)}};
        for (int i = 0; i < 4; ++i) {
            sShapeEdge edge;
            edge.From = corners[i];
            edge.To = edge.Control = corners[(i + 1) % 4];
            edge.Fill1 = 1;
            drawn.Shape.Edges.push_back(edge);
        }
        drawn.Outline = BuildOutline(drawn.Shape);
        sFillPicture picture;
        picture.Bitmap = pixels.get();
        picture.Matrix.A = picture.Matrix.D = 20;
        picture.Repeats = false;
        picture.Smoothed = smoothed;
        drawn.Pictures.Fills.push_back(picture);
        drawn.Pictures.Bitmaps.push_back(pixels);
    }
    kept->second.LastFrame = Frame;
    return &kept->second.Shape;
}

std::shared_ptr<const sDrawnFont> cShapeLibrary::FontOf(uint16_t id, int frame)
{
    const sCharacter* character = Characters.Find(id, frame);
    const sFont* font = character != nullptr ? character->As<sFont>() : nullptr;
    if (font == nullptr)
        return nullptr;
    std::shared_ptr<const sDrawnFont>& drawn = Fonts[character];
    if (drawn == nullptr) {
        auto made = std::make_shared<sDrawnFont>();
        made->EmSize = font->EmSize;
        for (const sShape& glyph : font->Glyphs)
            made->Glyphs.push_back({glyph, BuildOutline(glyph), sShapePictures()});
        auto info = FontInfos.find(id);
        if (info != FontInfos.end())
            for (size_t index = 0; index < info->second.Codes.size(); ++index)
                made->GlyphOfCode.emplace(info->second.Codes[index], index);
        drawn = std::move(made);
    }
    return drawn;
}

const std::vector<sDrawnGlyph>* cShapeLibrary::FindText(const sCharacter* character)
{
    const sStaticText* text = character != nullptr ? character->As<sStaticText>() : nullptr;
    if (text == nullptr)
        return nullptr;
    auto [kept, made] = Texts.try_emplace(character);
    kept->second.LastFrame = Frame;
    if (!made)
        return &kept->second.Glyphs;
    sAffine textMatrix = sAffine::From(text->Matrix);
    std::map<uint16_t, std::shared_ptr<const sDrawnFont>> fonts;
    for (const sTextGlyph& glyph : text->Glyphs) {
        auto font = fonts.find(glyph.Font);
        if (font == fonts.end())
            font = fonts.emplace(glyph.Font, FontOf(glyph.Font, character->Frame)).first;
        if (font->second == nullptr || glyph.Index >= font->second->Glyphs.size())
            continue;
        double scale = glyph.Height / font->second->EmSize;
        sAffine place{scale, 0, 0, scale, glyph.X, glyph.Y};
        sColorMix tint;
        for (int channel = 0; channel < 4; ++channel)
            tint.Multiply[channel] = ((glyph.Color >> (channel == 3 ? 24 : 16 - 8 * channel)) & 0xFF) / 255.0;
        kept->second.Glyphs.push_back({&font->second->Glyphs[glyph.Index], place.Then(textMatrix), tint});
    }
    for (auto& [id, font] : fonts) {
        if (font != nullptr)
            kept->second.Fonts.push_back(std::move(font));
    }
    return &kept->second.Glyphs;
}

const sDrawnShape* cShapeLibrary::MorphAt(const sCharacter& character, const sMorphShape& morph, uint16_t ratio)
{
    tMorphKey key{&character, ratio};
    auto made = MadeMorphs.find(key);
    if (made != MadeMorphs.end()) {
        MorphUse.splice(MorphUse.end(), MorphUse, made->second.Use);
        made->second.LastFrame = Frame;
        return &made->second.Shape;
    }
    sMadeMorph entry;
    entry.Shape.Shape = MorphShapeAt(morph, ratio);
    entry.Shape.Outline = BuildOutline(entry.Shape.Shape);
    entry.Shape.Pictures = Pictures.Make(entry.Shape.Shape, character.Frame);
    entry.LastFrame = Frame;
    entry.Parts = Parts(entry.Shape.Shape);
    entry.Use = MorphUse.insert(MorphUse.end(), key);
    PartsMade += entry.Parts;
    const sDrawnShape* shape = &MadeMorphs.emplace(key, std::move(entry)).first->second.Shape;
    TrimMorphs();
    return shape;
}

void cShapeLibrary::NewFrame(int movieFrame)
{
    ++Frame;
    MovieFrame = movieFrame;
    Fields.NewFrame();
    EraseIf(Shapes, [this](const auto& entry) {
        const auto& [character, bitmaps] = entry.first;
        bool bitmapGone = std::any_of(bitmaps.begin(), bitmaps.end(), [this](const sCharacter* bitmap) {
            return bitmap != nullptr && !Characters.Alive(*bitmap, MovieFrame);
        });
        return Gone(character, entry.second.LastFrame) || (bitmapGone && entry.second.LastFrame + 1 < Frame);
    });
    EraseIf(Texts, [this](const auto& entry) { return Gone(entry.first, entry.second.LastFrame); });
    // A drawing changed or gone is not found again.
    EraseIf(Drawings, [this](const auto& entry) { return entry.second.LastFrame + 1 < Frame; });
    EraseIf(ScriptBitmaps, [this](const auto& entry) { return entry.second.LastFrame + 1 < Frame; });
    EraseIf(GridShapes, [this](const auto& entry) { return entry.second.LastFrame + 1 < Frame; });
    for (auto use = MorphUse.begin(); use != MorphUse.end();) {
        auto made = MadeMorphs.find(*use);
        if (!Gone(use->first, made->second.LastFrame)) {
            ++use;
            continue;
        }
        PartsMade -= made->second.Parts;
        MadeMorphs.erase(made);
        use = MorphUse.erase(use);
    }
    // Texts hold the fonts they draw with.
    EraseIf(Fonts, [this](const auto& entry) { return !Characters.Alive(*entry.first, MovieFrame); });
    Bitmaps.Trim(MovieFrame);
}

bool cShapeLibrary::Gone(const sCharacter* character, uint64_t lastFrame) const
{
    return lastFrame + 1 < Frame && !Characters.Alive(*character, MovieFrame);
}

void cShapeLibrary::TrimMorphs()
{
    while (PartsMade > MorphCacheParts && !MorphUse.empty()) {
        auto oldest = MadeMorphs.find(MorphUse.front());
        // In order of use: when the oldest was found in the current or the
        // previous frame, so was every other one.
        if (oldest->second.LastFrame + 1 >= Frame)
            return;
        PartsMade -= oldest->second.Parts;
        MadeMorphs.erase(oldest);
        MorphUse.pop_front();
    }
}
