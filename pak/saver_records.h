#pragma once
// Byte layout of the two records that describe a screen saver as a whole:
// the saver description ("SAVR", id 0) and the settings-dialog description
// ("SVMX", id 0). Little-endian, packed, as stored in the package.
#include <cstddef>
#include <cstdint>

#include "pak/pak_format.h"

constexpr size_t SaverTextCount = 6;
constexpr size_t LinkAreaCount = 10;
constexpr uint32_t DefaultRequiredFlashVersion = 5;

// Which sound controls the settings dialog offers.
enum eSoundOptions : uint8_t {
    soNone = 0,
    soSound = 1,
    soSoundAndMusic = 2,
    soThreeWay = 3,
};

// Positions of the saver description's texts.
enum eSaverText {
    stText0 = 0,
    stTitle = 1,
    stCompany = 2,
    stText3 = 3,
    stText4 = 4,
    stPreviewSource = 5,
};

#pragma pack(push, 1)

struct SaverRecord {
    uint8_t Reserved;
    PakTextRef Texts[SaverTextCount];
    int32_t PreviewPicture;
    uint32_t RequiredFlashVersion;
};

struct LinkArea {
    PakTextRef Link;
    PakTextRef Label;
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};

struct SettingsRecord {
    PakTextRef Caption;
    LinkArea Areas[LinkAreaCount];
    int32_t LogoPicture;
    uint8_t SoundOptions;
};

#pragma pack(pop)

static_assert(sizeof(SaverRecord) == 57, "saver description layout");
static_assert(offsetof(SaverRecord, PreviewPicture) == 49 && offsetof(SaverRecord, RequiredFlashVersion) == 53,
              "saver description field offsets");
static_assert(sizeof(LinkArea) == 32, "link area layout");
static_assert(sizeof(SettingsRecord) == 333, "settings description layout");
static_assert(offsetof(SettingsRecord, LogoPicture) == 328 && offsetof(SettingsRecord, SoundOptions) == 332,
              "settings description field offsets");
