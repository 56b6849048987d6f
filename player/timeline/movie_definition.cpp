#include "player/timeline/movie_definition.h"

#include "player/swf/bit_reader.h"
#include "player/swf/records.h"

bool cMovieDefinition::Load(const uint8_t* data, size_t size, std::string& error)
{
    Sprites.clear();
    if (!ReadSwfMovie(data, size, File, error))
        return false;
    Main = cTimeline::FromTags(File.Tags, File.Body);
    for (const sSwfTag& tag : File.Tags) {
        if (tag.Code != SwfTag::DefineSprite)
            continue;
        cBitReader reader(File.Body.data() + tag.Offset, tag.Length);
        uint16_t id = reader.U16();
        reader.U16();  // the frame count the sprite states; its ShowFrame tags count
        if (reader.Overrun())
            continue;
        std::vector<sSwfTag> tags;
        ReadTagStream(File.Body, tag.Offset + 4, tag.Offset + tag.Length, tags);
        Sprites[id] = cTimeline::FromTags(tags, File.Body);
    }
    return true;
}

const cTimeline* cMovieDefinition::Sprite(uint16_t id) const
{
    auto found = Sprites.find(id);
    return found == Sprites.end() ? nullptr : &found->second;
}
