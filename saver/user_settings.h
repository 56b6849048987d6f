#pragma once
// The user's sound and music choices, kept per user under the saver's key,
// and whether the full-screen movie spans all monitors (a value the user
// sets in the registry; the settings dialog has no place for it).
#include <cstdint>

#include "saver/movie_variables.h"

class cUserSettings : public sSoundChoices {
public:
    int32_t SpanMonitors = 0;  // "SpanMonitors": non-zero spans, 0 covers the others in black

    // Replaces the fields with the stored values, or with the defaults for
    // values that cannot be read. Needs the application manager.
    void LoadSettings();

    // Stores the three sound fields, creating the key when it is missing.
    void SaveSettings() const;
};

extern cUserSettings UserSettings;
