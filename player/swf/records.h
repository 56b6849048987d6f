#pragma once
// The records of the display tags: matrices, colour transforms, the
// PlaceObject, PlaceObject2, PlaceObject3, RemoveObject and RemoveObject2
// tags and the clip actions of PlaceObject2 and PlaceObject3.
#include <cstdint>
#include <string>
#include <vector>

#include "player/swf/bit_reader.h"
#include "player/swf/filters.h"

namespace SwfTag {
constexpr uint16_t PlaceObject = 4;
constexpr uint16_t RemoveObject = 5;
constexpr uint16_t SetBackgroundColor = 9;
constexpr uint16_t DoAction = 12;
constexpr uint16_t PlaceObject2 = 26;
constexpr uint16_t RemoveObject2 = 28;
constexpr uint16_t DefineSprite = 39;
constexpr uint16_t FrameLabel = 43;
constexpr uint16_t ExportAssets = 56;
constexpr uint16_t DoInitAction = 59;
constexpr uint16_t PlaceObject3 = 70;
constexpr uint16_t DefineScalingGrid = 78;
}  // namespace SwfTag

// An affine transform: x' = ScaleX x + Skew1 y + TranslateX (twips).
struct sMatrix {
    double ScaleX = 1, Skew0 = 0, Skew1 = 0, ScaleY = 1;
    int32_t TranslateX = 0, TranslateY = 0;
};

// Colour = colour × Multiply / 256 + Add, per channel red, green, blue, alpha.
struct sColorTransform {
    int16_t Multiply[4] = {256, 256, 256, 256};
    int16_t Add[4] = {0, 0, 0, 0};
};

struct sPlaceObject {
    uint16_t Depth = 0;
    bool Move = false;  // modify what stands at the depth
    bool HasCharacter = false;
    uint16_t CharacterId = 0;
    bool HasMatrix = false;
    sMatrix Matrix;
    bool HasColorTransform = false;
    sColorTransform ColorTransform;
    bool HasRatio = false;
    uint16_t Ratio = 0;
    bool HasName = false;
    std::string Name;
    bool HasClipDepth = false;
    uint16_t ClipDepth = 0;
    // PlaceObject3's: the class a placed object is made of (by name), its
    // filters, its blend mode (0 and 1 normal, 2 layer, 3 multiply, …, 14
    // hard light) and whether it is drawn from a cached bitmap.
    std::string ClassName;
    bool HasFilters = false;
    std::vector<sFilter> Filters;
    bool HasBlendMode = false;
    uint8_t BlendMode = 0;
    bool HasCacheAsBitmap = false;
    bool CacheAsBitmap = false;
    // The clip actions (see ReadClipActions) as bytes of the tag's data.
    size_t ClipActionsOffset = 0;
    size_t ClipActionsLength = 0;
};

// The events of clip actions, as their flag field reads.
namespace ClipEvent {
constexpr uint32_t Load = 0x01, EnterFrame = 0x02, Unload = 0x04, MouseMove = 0x08, MouseDown = 0x10;
constexpr uint32_t MouseUp = 0x20, KeyDown = 0x40, KeyUp = 0x80, Data = 0x100, Initialize = 0x200;
constexpr uint32_t Press = 0x400, Release = 0x800, ReleaseOutside = 0x1000, RollOver = 0x2000, RollOut = 0x4000;
constexpr uint32_t DragOver = 0x8000, DragOut = 0x10000, KeyPress = 0x20000, Construct = 0x40000;
}  // namespace ClipEvent

// One clip action record: the actions a placed sprite runs on its events.
struct sClipAction {
    uint32_t Events = 0;
    uint8_t KeyCode = 0;  // with ClipEvent::KeyPress
    const uint8_t* Actions = nullptr;  // inside the data given to ReadClipActions
    size_t Length = 0;
};

sMatrix ReadMatrix(cBitReader& reader);
sColorTransform ReadColorTransform(cBitReader& reader, bool withAlpha);

// A NUL-terminated text (or the rest of the data when it has no NUL).
std::string ReadString(cBitReader& reader);

// Whether a tag places objects: PlaceObject, PlaceObject2 or PlaceObject3.
inline bool IsPlaceTag(uint16_t code)
{
    return code == SwfTag::PlaceObject || code == SwfTag::PlaceObject2 || code == SwfTag::PlaceObject3;
}

// Reads a PlaceObject (code 4), PlaceObject2 (code 26) or PlaceObject3
// (code 70) tag; false when the tag is damaged.
bool ReadPlaceObject(uint16_t code, const uint8_t* data, size_t size, sPlaceObject& place);

// Reads the clip actions of a PlaceObject2 tag: event flags of 16 bits in
// movies of version 5 and before, of 32 bits from version 6 on. Keeps the
// complete records, each with the events that the list of all events names
// too; false when the data is damaged or cut off.
bool ReadClipActions(const uint8_t* data, size_t size, int version, std::vector<sClipAction>& actions);

// The depth a RemoveObject or RemoveObject2 tag clears; false when damaged.
bool ReadRemoveObject(uint16_t code, const uint8_t* data, size_t size, uint16_t& depth);
