#pragma once
// A movie of the package: its description record and the extraction of its
// Flash movie into a file in the temporary directory.
#include <cstdint>
#include <string>

#include "pak/media_records.h"
#include "pak/pak_file.h"
#include "support/path_names.h"

// Links are resolved into buffers of this size (299 characters at most).
constexpr size_t MovieLinkSize = 300;

class cPakMovie {
public:
    // Reads the "MOV" record id with its file name and link, resolving the
    // link when the movie has a key action; or, with existing false, makes
    // a new record and stores it at once.
    cPakMovie(cPakFile& pak, bool existing, int32_t id);

    // Deletes the extracted file, if the extraction completed.
    ~cPakMovie();
    cPakMovie(const cPakMovie&) = delete;
    cPakMovie& operator=(const cPakMovie&) = delete;

    // Writes the movie data into directory under the movie's file name.
    // A movie without data (data id -1) writes nothing. Throws
    // cRuntimeError; a failed copy leaves its partial file in place.
    void Extract(const char* directory);

    const char* FileName() const;
    uint8_t KeyAction() const { return Record.KeyAction; }
    uint32_t KeyCode() const { return Record.KeyCode; }
    int32_t DataId() const { return Record.DataId; }
    uint32_t DataType() const { return Record.DataType; }
    // When the screen saver moves on from this movie (eMovieNext), and the
    // seconds of mnSeconds.
    uint8_t Next() const { return NextRule.Next; }
    uint32_t NextSeconds() const { return NextRule.Seconds; }

    // Stores the record (text references by id) under its id.
    void Save();

    enum eText { FileNameText, LinkText, TextCount };

    cPakFile& Pak;
    MovieRecord Record = {};
    // Stored behind the record only when it is not mnQuit.
    MovieNextRecord NextRule = {mnQuit, 0};
    TextRef Texts[TextCount];
    int32_t Id;
    char TempPath[PathBufferSize] = {};
    bool Extracted = false;
    char Link[MovieLinkSize] = {};  // the resolved link; empty without a key action
};

// DeleteFileA: 0, or the error code when the file could not be deleted.
uint32_t RemoveFile(const char* path);
