#pragma once
// Byte layout of the movie ("MOV") and picture ("IIMG") description
// records. Little-endian, packed, as stored in the package.
#include <cstddef>
#include <cstdint>

#include "pak/pak_format.h"

// What a movie's key does (see the movie commands).
enum eKeyAction : uint8_t {
    kaNone = 0,
    kaInteractive = 1,  // switch the playback into interactive mode
    kaOpenLink = 2,     // open the movie's link
};

// A movie data id that means "no data, nothing to extract".
constexpr int32_t NoMovieData = -1;

// When the screen saver moves on from a movie to the next one. The command
// "quit" of a movie always moves on; the other rules add a moment of their
// own.
enum eMovieNext : uint8_t {
    mnQuit = 0,            // only when the movie sends "quit"
    mnAfterLastFrame = 1,  // once the main timeline has shown its last frame
    mnSeconds = 2,         // after the record's number of seconds
};

#pragma pack(push, 1)

struct MovieRecord {
    PakTextRef FileName;
    uint32_t DataType;
    int32_t DataId;
    uint8_t KeyAction;
    uint32_t KeyCode;
    PakTextRef Link;
};

// Stored behind a movie record when the movie moves on by another rule than
// "quit"; a record without it (every older package) moves on at "quit".
struct MovieNextRecord {
    uint8_t Next;      // eMovieNext
    uint32_t Seconds;  // for mnSeconds, at least 1
};

struct PictureRecord {
    PakTextRef FileName;
    uint8_t PictureType;
    int32_t DataId;
    uint8_t Reserved13;
    uint32_t Reserved14;
    PakTextRef Text2;
};

#pragma pack(pop)

static_assert(sizeof(MovieRecord) == 29, "movie record layout");
static_assert(offsetof(MovieRecord, KeyAction) == 16 && offsetof(MovieRecord, KeyCode) == 17 &&
                  offsetof(MovieRecord, Link) == 21,
              "movie record field offsets");
static_assert(sizeof(MovieNextRecord) == 5, "movie next record layout");
static_assert(sizeof(PictureRecord) == 26, "picture record layout");
static_assert(offsetof(PictureRecord, DataId) == 9 && offsetof(PictureRecord, Text2) == 18,
              "picture record field offsets");
