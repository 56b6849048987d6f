#pragma once
// The bitmap characters of one movie, decoded once when the movie is read.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "player/render/movie_bitmap.h"

// The pixels all bitmaps of a movie may hold together (256 MiB); bitmaps
// beyond are left out, and their fills drawn in the stand-in grey.
constexpr uint64_t MaxLibraryBitmapPixels = uint64_t{1} << 26;

class cBitmapLibrary {
public:
    explicit cBitmapLibrary(uint64_t maxPixels = MaxLibraryBitmapPixels) : MaxPixels(maxPixels) {}

    // Takes the movie's JPEGTables (the first counts) and decodes bitmap
    // tags; other tags are ignored. The first definition of an id counts;
    // a damaged bitmap keeps what was decoded before the damage.
    void Read(uint16_t tagCode, const uint8_t* data, size_t length);

    // The bitmap of character id, or null when the movie holds none there.
    const sMovieBitmap* Find(uint16_t id) const;

private:
    std::vector<uint8_t> JpegTables;
    bool HaveTables = false;
    std::map<uint16_t, sMovieBitmap> Bitmaps;
    const uint64_t MaxPixels;
    uint64_t PixelsRead = 0;
};
