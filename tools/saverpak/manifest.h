#pragma once
// The manifest of a screen saver: what `saverpak build` stores and
// `saverpak unpack` writes back, as JSON.
#include <cstdint>
#include <string>
#include <vector>

#include "pak/media_records.h"
#include "pak/saver_records.h"

struct sManifestArea {
    std::string Link;
    std::string Label;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct sManifestMovie {
    std::string File;  // path of the movie file; the stored name is its own name
    uint8_t KeyAction = kaNone;
    uint32_t KeyCode = 0;
    std::string Link;
};

struct sManifest {
    std::string Title;
    std::string Company;
    uint32_t FlashVersion = DefaultRequiredFlashVersion;
    std::string Preview;  // picture file, or empty for none
    bool HasSettings = false;
    std::string Caption;
    std::string Logo;     // picture file, or empty for none
    uint8_t Sound = soSound;
    std::vector<sManifestArea> Areas;
    std::vector<sManifestMovie> Movies;
};

// A problem found in a manifest: the field it comes from and what is wrong.
struct sManifestProblem {
    std::string Field;
    std::string Message;
};

// Reads a manifest from JSON text. Problems of form (unknown fields, wrong
// types, unknown names) are added to problems; what could be read is
// returned.
sManifest ParseManifest(const std::string& json, std::vector<sManifestProblem>& problems);

// The manifest as JSON text (file paths as they stand in the manifest).
std::string ManifestJson(const sManifest& manifest);

// The names of key actions and sound options, as the manifest writes them.
const char* KeyActionName(uint8_t action);
const char* SoundOptionName(uint8_t options);
