#pragma once
// The bitmap characters of one movie as pixels: each definition is decoded
// where it is first drawn and kept while a shape drawing it holds it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "player/swf/movie_bitmap.h"
#include "player/timeline/character_dictionary.h"

// The pixels the bitmaps held at once may have together (256 MiB); a
// bitmap beyond is not decoded, and its fills are drawn in the stand-in
// grey.
constexpr uint64_t MaxLibraryBitmapPixels = uint64_t{1} << 26;

class cBitmapLibrary {
public:
    explicit cBitmapLibrary(const cCharacterDictionary& characters, uint64_t maxPixels = MaxLibraryBitmapPixels)
        : Characters(characters), MaxPixels(maxPixels)
    {
    }

    // The pixels of bitmap id as defined at frame of the main timeline; null
    // when there is no bitmap there, it cannot be decoded or it does not
    // fit in what the bitmaps held leave of the budget. A damaged bitmap
    // keeps what was decoded before the damage.
    std::shared_ptr<const sMovieBitmap> Find(uint16_t id, int frame);

    // Forgets the bitmaps no one holds and the damaged ones no longer
    // defined at frame.
    void Trim(int frame);

    // The pixels of the bitmaps held.
    uint64_t PixelsHeld() const;

private:
    const cCharacterDictionary& Characters;
    const uint64_t MaxPixels;
    std::map<const sCharacter*, std::weak_ptr<const sMovieBitmap>> Decoded;
    std::set<const sCharacter*> Damaged;  // decoded to nothing
};
