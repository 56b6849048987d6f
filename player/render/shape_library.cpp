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
}

void cShapeLibrary::Read(const sSwfTag& tag, const std::vector<uint8_t>& body)
{
    bool shape = tag.Code == SwfTag::DefineShape || tag.Code == SwfTag::DefineShape2 ||
                 tag.Code == SwfTag::DefineShape3 || tag.Code == SwfTag::DefineShape4;
    bool morph = tag.Code == SwfTag::DefineMorphShape || tag.Code == SwfTag::DefineMorphShape2;
    if ((!shape && !morph) || tag.Offset > body.size() || tag.Length > body.size() - tag.Offset)
        return;
    const uint8_t* data = body.data() + tag.Offset;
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
    entry.LastFrame = Frame;
    entry.Parts = Parts(entry.Shape.Shape);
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
