#include "player/render/shape_library.h"

namespace {

// The size of a shape as the library counts it.
size_t Parts(const sShape& shape)
{
    return 1 + shape.Edges.size() + shape.Fills.size() + shape.Lines.size();
}

}  // namespace

cShapeLibrary::cShapeLibrary(const cMovieDefinition& movie, size_t morphCacheParts) : MorphCacheParts(morphCacheParts)
{
    for (const sSwfTag& tag : movie.File.Tags)
        Read(tag, movie.File.Body);
    for (const auto& [spriteId, sprite] : movie.Sprites) {
        for (const sFrame& frame : sprite.Frames) {
            for (const sSwfTag& tag : frame.Tags)
                Read(tag, movie.File.Body);
        }
    }
    PlaceTextGlyphs();
    // Once every bitmap is read: a shape may come before its bitmap.
    for (auto& [id, shape] : Shapes)
        shape.Pictures = Pictures.Make(shape.Shape, true);
}

void cShapeLibrary::Read(const sSwfTag& tag, const std::vector<uint8_t>& body)
{
    bool shape = tag.Code == SwfTag::DefineShape || tag.Code == SwfTag::DefineShape2 ||
                 tag.Code == SwfTag::DefineShape3 || tag.Code == SwfTag::DefineShape4;
    bool morph = tag.Code == SwfTag::DefineMorphShape || tag.Code == SwfTag::DefineMorphShape2;
    if (tag.Offset > body.size() || tag.Length > body.size() - tag.Offset)
        return;
    const uint8_t* data = body.data() + tag.Offset;
    Bitmaps.Read(tag.Code, data, tag.Length);
    if (tag.Code == SwfTag::DefineFont || tag.Code == SwfTag::DefineFont2 || tag.Code == SwfTag::DefineFont3)
        ReadFontTag(tag.Code, data, tag.Length);
    if (tag.Code == SwfTag::DefineText || tag.Code == SwfTag::DefineText2)
        ReadTextTag(tag.Code, data, tag.Length);
    if (!shape && !morph)
        return;
    uint16_t id = 0;
    if (shape) {
        sDrawnShape drawn;
        ReadShape(tag.Code, data, tag.Length, id, drawn.Shape);
        size_t parts = Parts(drawn.Shape);
        if (Shapes.count(id) != 0 || Morphs.count(id) != 0 || parts > MaxLibraryParts - PartsRead)
            return;
        PartsRead += parts;
        drawn.Outline = BuildOutline(drawn.Shape);
        Shapes.emplace(id, std::move(drawn));
        return;
    }
    sMorphShape read;
    ReadMorphShape(tag.Code, data, tag.Length, id, read);
    size_t parts = Parts(read.Start) + Parts(read.End);
    if (Shapes.count(id) != 0 || Morphs.count(id) != 0 || parts > MaxLibraryParts - PartsRead)
        return;
    PartsRead += parts;
    Morphs.emplace(id, std::move(read));
}

void cShapeLibrary::ReadFontTag(uint16_t code, const uint8_t* data, size_t length)
{
    uint16_t id = 0;
    sFont font;
    ReadFont(code, data, length, id, font);
    size_t parts = 1;
    for (const sShape& glyph : font.Glyphs)
        parts += Parts(glyph);
    if (Fonts.count(id) != 0 || parts > MaxLibraryParts - PartsRead)
        return;
    PartsRead += parts;
    sDrawnFont& drawn = Fonts[id];
    drawn.EmSize = font.EmSize;
    for (sShape& glyph : font.Glyphs) {
        sDrawnShape shape;
        shape.Outline = BuildOutline(glyph);
        shape.Shape = std::move(glyph);
        drawn.Glyphs.push_back(std::move(shape));
    }
}

void cShapeLibrary::ReadTextTag(uint16_t code, const uint8_t* data, size_t length)
{
    uint16_t id = 0;
    sStaticText text;
    ReadStaticText(code, data, length, id, text);
    size_t parts = 1 + text.Glyphs.size();
    if (TextsRead.count(id) != 0 || parts > MaxLibraryParts - PartsRead)
        return;
    PartsRead += parts;
    TextsRead.emplace(id, std::move(text));
}

void cShapeLibrary::PlaceTextGlyphs()
{
    for (const auto& [id, text] : TextsRead) {
        sAffine textMatrix = sAffine::From(text.Matrix);
        std::vector<sDrawnGlyph>& glyphs = Texts[id];
        for (const sTextGlyph& glyph : text.Glyphs) {
            auto font = Fonts.find(glyph.Font);
            if (font == Fonts.end() || glyph.Index >= font->second.Glyphs.size())
                continue;
            double scale = glyph.Height / font->second.EmSize;
            sAffine place{scale, 0, 0, scale, glyph.X, glyph.Y};
            sColorMix tint;
            for (int channel = 0; channel < 4; ++channel)
                tint.Multiply[channel] = ((glyph.Color >> (channel == 3 ? 24 : 16 - 8 * channel)) & 0xFF) / 255.0;
            glyphs.push_back({&font->second.Glyphs[glyph.Index], place.Then(textMatrix), tint});
        }
    }
    TextsRead.clear();
}

const std::vector<sDrawnGlyph>* cShapeLibrary::FindText(uint16_t id) const
{
    auto text = Texts.find(id);
    return text != Texts.end() ? &text->second : nullptr;
}

const sDrawnShape* cShapeLibrary::Find(uint16_t id, uint16_t ratio)
{
    auto shape = Shapes.find(id);
    if (shape != Shapes.end())
        return &shape->second;
    auto morph = Morphs.find(id);
    return morph != Morphs.end() ? MorphAt(id, morph->second, ratio) : nullptr;
}

const sDrawnShape* cShapeLibrary::MorphAt(uint16_t id, const sMorphShape& morph, uint16_t ratio)
{
    uint32_t key = static_cast<uint32_t>(id) << 16 | ratio;
    auto made = MadeMorphs.find(key);
    if (made != MadeMorphs.end()) {
        MorphUse.splice(MorphUse.end(), MorphUse, made->second.Use);
        made->second.LastFrame = Frame;
        return &made->second.Shape;
    }
    sMadeMorph entry;
    entry.Shape.Shape = MorphShapeAt(morph, ratio);
    entry.Shape.Outline = BuildOutline(entry.Shape.Shape);
    entry.Shape.Pictures = Pictures.Make(entry.Shape.Shape, false);
    entry.LastFrame = Frame;
    entry.Parts = Parts(entry.Shape.Shape) + GradientPixels(entry.Shape.Pictures) / MorphGradientPixelsPerPart;
    entry.Use = MorphUse.insert(MorphUse.end(), key);
    PartsMade += entry.Parts;
    const sDrawnShape* shape = &MadeMorphs.emplace(key, std::move(entry)).first->second.Shape;
    TrimMorphs();
    return shape;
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
