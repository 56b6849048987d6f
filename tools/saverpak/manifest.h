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

// When the screen saver moves on from a movie: "quit" (when the movie sends
// it), "after-last-frame", or a number of seconds.
struct sManifestNext {
    uint8_t Rule = mnQuit;  // eMovieNext
    uint32_t Seconds = 0;   // for mnSeconds
    bool Given = false;     // set in the manifest (else the default applies)
};

struct sManifestMovie {
    std::string File;  // path of the movie file; the stored name is its own name
    uint8_t KeyAction = kaNone;
    uint32_t KeyCode = 0;
    std::string Link;
    sManifestNext Next;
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
    sManifestNext Next;  // for the movies that set none of their own
};

// A problem found in a manifest: the field it comes from and what is wrong.
struct sManifestProblem {
    std::string Field;
    std::string Message;
};

// Reads a manifest from JSON text. Problems of form (unknown fields, wrong
// types, unknown names) are added to problems; what could be read is
// returned. False when the text is no JSON object at all: then nothing
// else of it can be checked.
bool ParseManifest(const std::string& json, sManifest& manifest, std::vector<sManifestProblem>& problems);

// Whether problems hold one for field (or a field inside it).
bool HasProblemFor(const std::vector<sManifestProblem>& problems, const std::string& field);

// The longest time, in seconds, a movie may play by the "next" rule.
constexpr uint32_t MaxNextSeconds = 24 * 60 * 60;

// A "next" rule as build and info show it: "quit", "after-last-frame" or
// "after N seconds".
std::string NextRuleText(uint8_t rule, uint32_t seconds);

// The manifest as JSON text (file paths as they stand in the manifest).
std::string ManifestJson(const sManifest& manifest);

// The names of key actions and sound options, as the manifest writes them.
const char* KeyActionName(uint8_t action);
const char* SoundOptionName(uint8_t options);
