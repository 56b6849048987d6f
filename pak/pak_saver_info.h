#pragma once
// The saver description: title, company, the Flash Player version the
// movies need and the preview picture.
#include <cstdint>

#include "image/image.h"
#include "pak/pak_file.h"
#include "pak/saver_records.h"

class cPakSaverInfo {
public:
    // Reads the stored description ("SAVR" id 0) and its texts, or, with
    // existing false, makes a new one and stores it at once.
    cPakSaverInfo(cPakFile& pak, bool existing);
    ~cPakSaverInfo();
    cPakSaverInfo(const cPakSaverInfo&) = delete;
    cPakSaverInfo& operator=(const cPakSaverInfo&) = delete;

    const char* Title() const;
    const char* Company() const;
    int32_t PreviewPicture() const { return Record.PreviewPicture; }
    uint32_t RequiredFlashVersion() const { return Record.RequiredFlashVersion; }

    // Decodes the preview picture into image; nothing when there is none.
    void LoadPreview(cImage& image);

    // Stores the record (text references by id) under its id.
    void Save();

    cPakFile& Pak;
    SaverRecord Record = {};
    TextRef Texts[SaverTextCount];
    int32_t Id = 0;
};
