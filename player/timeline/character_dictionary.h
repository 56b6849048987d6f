#pragma once
// The characters a movie defines, each read once into its typed
// definition, by id and by the frame of the main timeline from which it
// holds. A FreeCharacter tag ends a character at its frame, and a later
// definition of the freed id takes its place from its own frame on, as
// movies that show a new picture every frame under one id need; while an
// id is not freed, its first definition counts.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "player/swf/button.h"
#include "player/swf/edit_text.h"
#include "player/swf/font.h"
#include "player/swf/morph_shape.h"
#include "player/swf/shape.h"
#include "player/swf/sound_character.h"
#include "player/swf/static_text.h"
#include "player/swf/swf_movie.h"
#include "player/timeline/timeline.h"

namespace SwfTag {
constexpr uint16_t FreeCharacter = 3;
}  // namespace SwfTag

// A bitmap is kept as its tag's data and decoded where it is first drawn
// (DecodeBitmap).
struct sBitmapDefinition {
    uint16_t TagCode = 0;
    const uint8_t* Data = nullptr;  // the tag's data, inside the movie's body
    size_t Length = 0;
};

enum class eCharacterKind { Shape, MorphShape, Font, StaticText, EditText, Bitmap, Button, Sound, Sprite };

struct sCharacter {
    uint16_t Id = 0;
    int Frame = 0;  // the main timeline's frame (0-based) whose tags define it
    // In the order of eCharacterKind.
    std::variant<sShape, sMorphShape, sFont, sStaticText, sEditTextDefinition,
                 sBitmapDefinition, sButton, sSound, cTimeline>
        Definition;

    eCharacterKind Kind() const { return static_cast<eCharacterKind>(Definition.index()); }
    template <class T>
    const T* As() const
    {
        return std::get_if<T>(&Definition);
    }
};

// What the dictionary keeps of shapes, morph shapes, fonts and static
// texts, counted in edges, styles and glyphs: definitions beyond are left
// out, as damaged tags are.
constexpr size_t MaxDictionaryParts = size_t{1} << 21;
// Definitions of all kinds beyond this many are left out.
constexpr size_t MaxDictionaryCharacters = size_t{1} << 20;

class cCharacterDictionary {
public:
    explicit cCharacterDictionary(size_t maxParts = MaxDictionaryParts) : MaxParts(maxParts) {}

    // Reads every definition and FreeCharacter of the movie's tags, those
    // inside sprites at the frame of their sprite. Damaged definitions keep
    // what was read before the damage.
    void Read(const sSwfMovie& file);

    // The character id names at frame: the last one defined at or before
    // frame unless it was freed since; before an id's first definition,
    // that first one. Null when there is none.
    const sCharacter* Find(uint16_t id, int frame) const;
    template <class T>
    const T* Find(uint16_t id, int frame) const
    {
        const sCharacter* character = Find(id, frame);
        return character != nullptr ? character->As<T>() : nullptr;
    }

    // Whether character is what its id names at frame.
    bool Alive(const sCharacter& character, int frame) const { return Find(character.Id, frame) == &character; }

    // The data of the movie's JPEGTables tag (the first counts), which
    // DefineBits bitmaps decode with.
    const std::vector<uint8_t>& JpegTables() const { return Tables; }

private:
    struct sEntry {
        std::unique_ptr<sCharacter> Character;
        int Until;  // the frame it was freed at; INT_MAX while it holds
    };

    void ReadTag(const sSwfTag& tag, const std::vector<uint8_t>& body, int frame);
    // Adds character when its id is free and it fits in the budgets.
    void Add(uint16_t id, int frame, size_t parts, sCharacter character);
    void Free(uint16_t id, int frame);
    sButton* LastButton(uint16_t id);

    std::map<uint16_t, std::vector<sEntry>> Entries;  // by id, in order of definition
    std::vector<uint8_t> Tables;
    bool HaveTables = false;
    size_t MaxParts;
    size_t PartsRead = 0;
    size_t Characters = 0;
};
