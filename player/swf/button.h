#pragma once
// Button characters (DefineButton, DefineButton2) and the colour transform
// DefineButtonCxform gives a DefineButton: the characters each state shows
// and the actions the button runs on its transitions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/swf/filters.h"
#include "player/swf/records.h"
#include "player/swf/sound_tags.h"

namespace SwfTag {
constexpr uint16_t DefineButton = 7;
constexpr uint16_t DefineButtonCxform = 23;
constexpr uint16_t DefineButton2 = 34;
}  // namespace SwfTag

// The states a button record shows in, as its flags read.
namespace ButtonState {
constexpr uint8_t Up = 0x01, Over = 0x02, Down = 0x04, HitTest = 0x08;
}  // namespace ButtonState

struct sButtonRecord {
    uint8_t States = 0;  // ButtonState flags
    uint16_t CharacterId = 0;
    uint16_t Depth = 0;
    sMatrix Matrix;
    sColorTransform ColorTransform;  // DefineButton2's own; identity in DefineButton
    // Version 8 records: filters and blend mode (a placement's number).
    std::vector<sFilter> Filters;
    uint8_t BlendMode = 0;
};

// Actions run on the transitions in Conditions: DefineButton's one list
// runs on release (OverDownToOverUp); DefineButton2's lists state theirs
// (the low nine bits of the condition field) and a key code (1 to 127, 0
// for none).
namespace ButtonCondition {
constexpr uint16_t IdleToOverUp = 0x001, OverUpToIdle = 0x002, OverUpToOverDown = 0x004;
constexpr uint16_t OverDownToOverUp = 0x008, OverDownToOutDown = 0x010, OutDownToOverDown = 0x020;
constexpr uint16_t OutDownToIdle = 0x040, IdleToOverDown = 0x080, OverDownToIdle = 0x100;
}  // namespace ButtonCondition

struct sButtonAction {
    uint16_t Conditions = 0;
    uint8_t KeyCode = 0;
    const uint8_t* Actions = nullptr;  // inside the tag's data
    size_t Length = 0;
};

struct sButton {
    bool TrackAsMenu = false;
    std::vector<sButtonRecord> Records;
    std::vector<sButtonAction> Actions;
    // From DefineButtonCxform: applies to every record of a DefineButton.
    bool HasColorTransform = false;
    sColorTransform ColorTransform;
    // From DefineButtonSound: the sounds of its transitions.
    sButtonSounds Sounds;
};

// Records of one button beyond this many are not read.
constexpr size_t MaxButtonRecords = 4096;

// Reads a DefineButton or DefineButton2 tag (its data after the tag
// header) into the character id and button; false when it is damaged (the
// complete records and action lists before the damage are kept) or no
// button tag.
bool ReadButton(uint16_t tagCode, const uint8_t* data, size_t length, uint16_t& id, sButton& button);

// Reads a DefineButtonCxform tag: the button's id and colour transform.
bool ReadButtonCxform(const uint8_t* data, size_t length, uint16_t& id, sColorTransform& transform);
