/*
 * Decodes a movie's bitmap definitions on demand and shares the pixels through weak pointers, so a
 * bitmap lives just as long as some caller holds it. Find charges each new decode against what the
 * live bitmaps leave of the pixel budget, and Trim clears stale entries out of both tables.
 */
#include "player/render/bitmap_library.h"

std::shared_ptr<const sMovieBitmap> cBitmapLibrary::Find(uint16_t id, int frame)
{
    const sCharacter* character = Characters.Find(id, frame);
    const sBitmapDefinition* definition = character != nullptr ? character->As<sBitmapDefinition>() : nullptr;
    if (definition == nullptr || Damaged.count(character) != 0)
        return nullptr;
    // An expired entry falls through to a new decode, whose result replaces it below.
    auto found = Decoded.find(character);
    if (found != Decoded.end()) {
        if (auto held = found->second.lock())
            return held;
    }
    uint64_t held = PixelsHeld();
    uint16_t readId = 0;
    auto bitmap = std::make_shared<sMovieBitmap>();
    ReadBitmap(definition->TagCode, definition->Data, definition->Length, Characters.JpegTables(), readId, *bitmap,
               MaxPixels - held);
    if (bitmap->Pixels.empty()) {
        // With the whole budget left it never decodes; else it may fit
        // once other bitmaps are let go.
        if (held == 0)
            Damaged.insert(character);
        return nullptr;
    }
    Decoded[character] = bitmap;
    return bitmap;
}

void cBitmapLibrary::Trim(int frame)
{
    // Erasing yields the next valid iterator; stepping on from an erased entry would be undefined.
    for (auto entry = Decoded.begin(); entry != Decoded.end();)
        entry = entry->second.expired() ? Decoded.erase(entry) : std::next(entry);
    for (auto entry = Damaged.begin(); entry != Damaged.end();)
        entry = Characters.Alive(**entry, frame) ? std::next(entry) : Damaged.erase(entry);
}

uint64_t cBitmapLibrary::PixelsHeld() const
{
    uint64_t pixels = 0;
    for (const auto& [character, bitmap] : Decoded) {
        if (auto held = bitmap.lock())
            pixels += held->Pixels.size();
    }
    return pixels;
}
