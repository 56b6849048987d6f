#pragma once
// The settings-dialog description: caption, logo picture, up to ten link
// areas over the logo and the sound controls the dialog offers.
#include <cstdint>

#include "image/image.h"
#include "pak/pak_file.h"
#include "pak/saver_records.h"

// Links are resolved into buffers of this size (299 characters at most).
constexpr size_t LinkBufferSize = 300;

class cPakSettingsVMX {
public:
    // Reads the stored description ("SVMX" id 0) with its texts, resolving
    // registry references in the links, or, with existing false, makes a
    // new one and stores it at once.
    cPakSettingsVMX(cPakFile& pak, bool existing);
    ~cPakSettingsVMX();
    cPakSettingsVMX(const cPakSettingsVMX&) = delete;
    cPakSettingsVMX& operator=(const cPakSettingsVMX&) = delete;

    const char* Caption() const;
    const char* AreaLink(size_t area) const;
    const char* AreaLabel(size_t area) const;
    const LinkArea& Area(size_t area) const { return Record.Areas[area]; }
    // An area is used when its link is not empty.
    bool IsAreaUsed(size_t area) const { return AreaLink(area)[0] != '\0'; }
    int32_t LogoPicture() const { return Record.LogoPicture; }
    uint8_t SoundOptions() const { return Record.SoundOptions; }

    // Decodes the logo picture into image; nothing when there is none.
    void LoadLogo(cImage& image);

    // Stores the record (text references by id) under its id.
    void Save();

    cPakFile& Pak;
    SettingsRecord Record = {};
    TextRef CaptionText;
    TextRef Links[LinkAreaCount];
    TextRef Labels[LinkAreaCount];
    int32_t Id = 0;

private:
    void Load();
    void ResolveLinks();
    void FreeAllTexts();
};
