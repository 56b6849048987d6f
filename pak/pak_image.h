#pragma once
// A picture of the package: its description record; the picture itself is
// decoded straight from the package file.
#include <cstdint>

#include "image/image.h"
#include "pak/media_records.h"
#include "pak/pak_file.h"

class cPakImage {
public:
    // Reads the "IIMG" record id with its two texts, or, with existing
    // false, makes a new record and stores it at once.
    cPakImage(cPakFile& pak, bool existing, int32_t id);
    ~cPakImage();
    cPakImage(const cPakImage&) = delete;
    cPakImage& operator=(const cPakImage&) = delete;

    // Decodes the picture into image (which holds no pixels yet). Throws
    // cRuntimeError.
    void LoadInto(cImage& image);

    ImageType PictureType() const { return static_cast<ImageType>(Record.PictureType); }
    int32_t DataId() const { return Record.DataId; }

    // Stores the record (text references by id) under its id.
    void Save();

    enum eText { FileNameText, Text2, TextCount };

    cPakFile& Pak;
    PictureRecord Record = {};
    TextRef Texts[TextCount];
    int32_t Id;
};

// Decodes the picture with the given "IIMG" id into image; a negative id
// leaves image as it is.
void LoadPictureOf(cPakFile& pak, int32_t pictureId, cImage& image);
