#include "player/timeline/character_dictionary.h"

#include <algorithm>
#include <climits>

#include "player/swf/bit_reader.h"
#include "player/swf/movie_bitmap.h"
#include "player/swf/records.h"

namespace {

// The size of a shape as the dictionary counts it.
size_t Parts(const sShape& shape)
{
    return 1 + shape.Edges.size() + shape.Fills.size() + shape.Lines.size();
}

size_t Parts(const sFont& font)
{
    size_t parts = 1;
    for (const sShape& glyph : font.Glyphs)
        parts += Parts(glyph);
    return parts;
}

bool IsShapeTag(uint16_t code)
{
    return code == SwfTag::DefineShape || code == SwfTag::DefineShape2 || code == SwfTag::DefineShape3 ||
           code == SwfTag::DefineShape4;
}

}  // namespace

void cCharacterDictionary::Read(const sSwfMovie& file)
{
    int frame = 0;
    for (const sSwfTag& tag : file.Tags) {
        if (tag.Code == SwfTag::ShowFrame) {
            ++frame;
            continue;
        }
        ReadTag(tag, file.Body, frame);
        if (tag.Code != SwfTag::DefineSprite)
            continue;
        cBitReader reader(file.Body.data() + tag.Offset, tag.Length);
        uint16_t id = reader.U16();
        reader.U16();  // the frame count the sprite states; its ShowFrame tags count
        if (reader.Overrun())
            continue;
        std::vector<sSwfTag> tags;
        ReadTagStream(file.Body, tag.Offset + 4, tag.Offset + tag.Length, tags);
        for (const sSwfTag& inner : tags) {
            if (inner.Code != SwfTag::DefineSprite)
                ReadTag(inner, file.Body, frame);
        }
        sCharacter sprite;
        sprite.Definition = cTimeline::FromTags(tags, file.Body);
        Add(id, frame, 1, std::move(sprite));
    }
}

void cCharacterDictionary::ReadTag(const sSwfTag& tag, const std::vector<uint8_t>& body, int frame)
{
    if (tag.Offset > body.size() || tag.Length > body.size() - tag.Offset)
        return;
    const uint8_t* data = body.data() + tag.Offset;
    uint16_t id = 0;
    sCharacter character;
    if (IsShapeTag(tag.Code)) {
        sShape shape;
        ReadShape(tag.Code, data, tag.Length, id, shape);
        size_t parts = Parts(shape);
        character.Definition = std::move(shape);
        Add(id, frame, parts, std::move(character));
    } else if (tag.Code == SwfTag::DefineMorphShape || tag.Code == SwfTag::DefineMorphShape2) {
        sMorphShape morph;
        ReadMorphShape(tag.Code, data, tag.Length, id, morph);
        size_t parts = Parts(morph.Start) + Parts(morph.End);
        character.Definition = std::move(morph);
        Add(id, frame, parts, std::move(character));
    } else if (tag.Code == SwfTag::DefineFont || tag.Code == SwfTag::DefineFont2 ||
               tag.Code == SwfTag::DefineFont3) {
        sFont font;
        ReadFont(tag.Code, data, tag.Length, id, font);
        size_t parts = Parts(font);
        character.Definition = std::move(font);
        Add(id, frame, parts, std::move(character));
    } else if (tag.Code == SwfTag::DefineText || tag.Code == SwfTag::DefineText2) {
        sStaticText text;
        ReadStaticText(tag.Code, data, tag.Length, id, text);
        size_t parts = 1 + text.Glyphs.size();
        character.Definition = std::move(text);
        Add(id, frame, parts, std::move(character));
    } else if (tag.Code == SwfTag::DefineEditText) {
        sEditTextDefinition text;
        if (ReadEditText(data, tag.Length, text)) {
            id = text.Id;
            character.Definition = std::move(text);
            Add(id, frame, 1, std::move(character));
        }
    } else if (tag.Code == SwfTag::DefineButton || tag.Code == SwfTag::DefineButton2) {
        sButton button;
        ReadButton(tag.Code, data, tag.Length, id, button);
        size_t parts = 1 + button.Records.size() + button.Actions.size();
        character.Definition = std::move(button);
        Add(id, frame, parts, std::move(character));
    } else if (tag.Code == SwfTag::DefineButtonCxform) {
        sColorTransform transform;
        sButton* button = ReadButtonCxform(data, tag.Length, id, transform) ? LastButton(id) : nullptr;
        if (button != nullptr) {
            button->HasColorTransform = true;
            button->ColorTransform = transform;
        }
    } else if (tag.Code == SwfTag::DefineButtonSound) {
        sButtonSounds sounds;
        sButton* button = ReadButtonSounds(data, tag.Length, sounds) ? LastButton(sounds.ButtonId) : nullptr;
        if (button != nullptr)
            button->Sounds = sounds;
    } else if (tag.Code == SwfTag::DefineSound) {
        sSound sound;
        if (ReadSound(data, tag.Length, id, sound)) {
            character.Definition = sound;
            Add(id, frame, 1, std::move(character));
        }
    } else if (IsBitmapTag(tag.Code) && tag.Length >= 2) {
        id = static_cast<uint16_t>(data[0] | data[1] << 8);
        character.Definition = sBitmapDefinition{tag.Code, data, tag.Length};
        Add(id, frame, 1, std::move(character));
    } else if (tag.Code == SwfTag::JpegTables && !HaveTables) {
        Tables.assign(data, data + tag.Length);
        HaveTables = true;
    } else if (tag.Code == SwfTag::FreeCharacter && tag.Length >= 2) {
        Free(static_cast<uint16_t>(data[0] | data[1] << 8), frame);
    }
}

void cCharacterDictionary::Add(uint16_t id, int frame, size_t parts, sCharacter character)
{
    std::vector<sEntry>& entries = Entries[id];
    // A second definition of an id counts only once the first was freed.
    if ((!entries.empty() && entries.back().Until == INT_MAX) || parts > MaxParts - PartsRead ||
        Characters >= MaxDictionaryCharacters)
        return;
    PartsRead += parts;
    ++Characters;
    character.Id = id;
    character.Frame = frame;
    entries.push_back({std::make_unique<sCharacter>(std::move(character)), INT_MAX});
}

void cCharacterDictionary::Free(uint16_t id, int frame)
{
    auto found = Entries.find(id);
    if (found != Entries.end())
        found->second.back().Until = std::min(found->second.back().Until, frame);
}

sButton* cCharacterDictionary::LastButton(uint16_t id)
{
    auto found = Entries.find(id);
    if (found == Entries.end())
        return nullptr;
    return std::get_if<sButton>(&found->second.back().Character->Definition);
}

const sCharacter* cCharacterDictionary::Find(uint16_t id, int frame) const
{
    auto found = Entries.find(id);
    if (found == Entries.end())
        return nullptr;
    const std::vector<sEntry>& entries = found->second;
    // The last entry defined at or before frame; entries are in order of
    // their frames.
    auto after = std::upper_bound(entries.begin(), entries.end(), frame,
                                  [](int at, const sEntry& entry) { return at < entry.Character->Frame; });
    if (after == entries.begin())
        return entries.front().Character.get();
    const sEntry& entry = *(after - 1);
    return frame < entry.Until ? entry.Character.get() : nullptr;
}
