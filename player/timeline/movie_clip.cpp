#include "player/timeline/movie_clip.h"

#include <algorithm>
#include <cctype>

#include "player/swf/bit_reader.h"

cMovieClip::cMovieClip(sPlayerContext& context, const cTimeline& timeline, cMovieClip* parent, int nesting)
    : Parent(parent), Context(context), Timeline(timeline), Nesting(nesting)
{
    ++Context.ClipCount;
    Variables->Clip = this;
    Variables->SetPrototype(Context.ClipPrototype);
}

cMovieClip::~cMovieClip()
{
    // Scripts may still hold the variables object; it no longer names a clip.
    Variables->Clip = nullptr;
    --Context.ClipCount;
}

void cMovieClip::Start()
{
    if (Current < 0 && FrameCount() > 0) {
        Current = 0;
        ApplyFrame(0, true);
    }
}

void cMovieClip::Advance()
{
    for (auto& [depth, object] : DisplayList) {
        if (object.Clip)
            object.Clip->PlacedThisTick = false;
    }
    if (Playing && FrameCount() > 1) {
        if (Current + 1 < FrameCount()) {
            ++Current;
            ApplyFrame(Current, true);
        } else {
            GotoFrame(0);
        }
    }
    // Clips placed during this tick start moving with the next one.
    for (auto& [depth, object] : DisplayList) {
        if (object.Clip && !object.Clip->PlacedThisTick)
            object.Clip->Advance();
    }
}

void cMovieClip::GotoFrame(int frame)
{
    if (FrameCount() == 0)
        return;
    frame = std::clamp(frame, 0, FrameCount() - 1);
    if (frame == Current)
        return;
    int from = Current + 1;
    if (frame < Current) {
        DisplayList.clear();
        from = 0;
    }
    for (int f = from; f <= frame; ++f)
        ApplyFrame(f, f == frame);
    Current = frame;
}

void cMovieClip::ApplyFrame(int frame, bool runScripts)
{
    const std::vector<uint8_t>& body = Context.Movie->File.Body;
    std::vector<sPendingScript> scripts;
    for (const sSwfTag& tag : Timeline.Frames[static_cast<size_t>(frame)].Tags) {
        const uint8_t* data = body.data() + tag.Offset;
        switch (tag.Code) {
        case SwfTag::PlaceObject:
        case SwfTag::PlaceObject2: {
            sPlaceObject place;
            if (ReadPlaceObject(tag.Code, data, tag.Length, place))
                Place(place);
            break;
        }
        case SwfTag::RemoveObject:
        case SwfTag::RemoveObject2: {
            uint16_t depth = 0;
            if (ReadRemoveObject(tag.Code, data, tag.Length, depth))
                DisplayList.erase(depth);
            break;
        }
        case SwfTag::SetBackgroundColor:
            if (tag.Length >= 3)
                Context.Background = (uint32_t{data[0]} << 16) | (uint32_t{data[1]} << 8) | data[2];
            break;
        case SwfTag::DoAction:
            if (runScripts)
                scripts.push_back({this, Alive, data, tag.Length});
            break;
        case SwfTag::DoInitAction: {
            cBitReader reader(data, tag.Length);
            uint16_t sprite = reader.U16();
            if (!reader.Overrun() && Context.Scripts.size() < MaxPendingScripts &&
                Context.InitializedSprites.insert(sprite).second)
                Context.Scripts.push_back({this, Alive, data + 2, tag.Length - 2});
            break;
        }
        default:
            break;
        }
    }
    // A frame's scripts run after its display changes.
    if (Context.Scripts.size() + scripts.size() <= MaxPendingScripts)
        Context.Scripts.insert(Context.Scripts.end(), scripts.begin(), scripts.end());
}

void cMovieClip::Place(const sPlaceObject& place)
{
    auto existing = DisplayList.find(place.Depth);
    bool replace = place.Move && existing != DisplayList.end();
    if (!place.Move || (replace && place.HasCharacter && existing->second.CharacterId != place.CharacterId)) {
        if (!place.HasCharacter)
            return;
        sDisplayObject object;
        if (replace) {
            // A new character at the depth keeps the other attributes.
            object.Matrix = existing->second.Matrix;
            object.ColorTransform = existing->second.ColorTransform;
            object.Ratio = existing->second.Ratio;
            object.Name = existing->second.Name;
            object.ClipDepth = existing->second.ClipDepth;
        }
        object.CharacterId = place.CharacterId;
        object.Clip = MakeClip(place.CharacterId);
        existing = DisplayList.insert_or_assign(place.Depth, std::move(object)).first;
    } else if (existing == DisplayList.end()) {
        return;  // moving nothing
    }
    sDisplayObject& object = existing->second;
    if (place.HasMatrix)
        object.Matrix = place.Matrix;
    if (place.HasColorTransform)
        object.ColorTransform = place.ColorTransform;
    if (place.HasRatio)
        object.Ratio = place.Ratio;
    if (place.HasName)
        object.Name = place.Name;
    if (place.HasClipDepth)
        object.ClipDepth = place.ClipDepth;
    if (object.Clip) {
        object.Clip->Name = object.Name;
        object.Clip->Start();
    }
}

std::unique_ptr<cMovieClip> cMovieClip::MakeClip(uint16_t characterId)
{
    const cTimeline* sprite = Context.Movie->Sprite(characterId);
    if (sprite == nullptr || Nesting + 1 >= MaxClipNesting || Context.ClipCount >= MaxClipCount)
        return nullptr;
    return std::make_unique<cMovieClip>(Context, *sprite, this, Nesting + 1);
}

void cMovieClip::StepFrame(int step)
{
    Playing = false;
    int target = Current + step;
    if (target >= 0 && target < FrameCount())
        GotoFrame(target);
}

cMovieClip* cMovieClip::ChildNamed(const std::string& name) const
{
    for (const auto& [depth, object] : DisplayList) {
        if (object.Clip && object.Name.size() == name.size() &&
            std::equal(name.begin(), name.end(), object.Name.begin(),
                       [](char a, char b) { return tolower(static_cast<unsigned char>(a)) ==
                                                   tolower(static_cast<unsigned char>(b)); }))
            return object.Clip.get();
    }
    return nullptr;
}
