#include "player/timeline/movie_definition.h"

#include <algorithm>
#include <cctype>

#include "player/swf/bit_reader.h"
#include "player/swf/records.h"

namespace {

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(tolower(static_cast<unsigned char>(c))); });
    return text;
}

}  // namespace

bool cMovieDefinition::Load(const uint8_t* data, size_t size, std::string& error)
{
    Characters = cCharacterDictionary();
    Exports.clear();
    Fonts.clear();
    ScalingGrids.clear();
    TextSettings.clear();
    if (!ReadSwfMovie(data, size, File, error))
        return false;
    Main = cTimeline::FromTags(File.Tags, File.Body);
    Characters.Read(File);
    int frame = 0;
    for (const sSwfTag& tag : File.Tags) {
        if (tag.Code == SwfTag::ShowFrame)
            ++frame;
        else if (tag.Code == SwfTag::ExportAssets)
            ReadExports(tag, frame);
        else if (tag.Code == SwfTag::DefineScalingGrid)
            ReadScalingGrid(tag);
        else if (tag.Code == SwfTag::CSMTextSettings)
            ReadTextSettingsTag(tag);
        else
            ReadFontInfoTag(tag);
    }
    return true;
}

void cMovieDefinition::ReadExports(const sSwfTag& tag, int frame)
{
    cBitReader reader(File.Body.data() + tag.Offset, tag.Length);
    uint16_t count = reader.U16();
    for (uint16_t i = 0; i < count && !reader.Overrun(); ++i) {
        uint16_t id = reader.U16();
        std::string name = ReadString(reader);
        if (reader.Overrun())
            break;
        Exports.push_back({LowerCase(name), id, frame});
    }
}

void cMovieDefinition::ReadScalingGrid(const sSwfTag& tag)
{
    cBitReader reader(File.Body.data() + tag.Offset, tag.Length);
    uint16_t id = reader.U16();
    sTwipsRect grid = ReadTwipsRect(reader);
    if (!reader.Overrun() && grid.XMin < grid.XMax && grid.YMin < grid.YMax)
        ScalingGrids[id] = grid;
}

void cMovieDefinition::ReadTextSettingsTag(const sSwfTag& tag)
{
    uint16_t id = 0;
    sTextSettings settings;
    if (ReadTextSettings(File.Body.data() + tag.Offset, tag.Length, id, settings))
        TextSettings[id] = settings;
}

void cMovieDefinition::ReadFontInfoTag(const sSwfTag& tag)
{
    const uint8_t* data = File.Body.data() + tag.Offset;
    sFontInfo font;
    if (tag.Code == SwfTag::DefineFontInfo || tag.Code == SwfTag::DefineFontInfo2) {
        // Information about a font defined before.
        cBitReader reader(data, tag.Length);
        auto known = Fonts.find(reader.U16());
        if (reader.Overrun() || known == Fonts.end())
            return;
        font = known->second;
    }
    uint16_t id = 0;
    if (ReadFontInfo(tag.Code, data, tag.Length, id, font))
        Fonts[id] = std::move(font);
}

uint16_t cMovieDefinition::Exported(const std::string& name, int frame) const
{
    std::string lower = LowerCase(name);
    auto found = std::find_if(Exports.rbegin(), Exports.rend(), [&](const sExport& entry) {
        return entry.Frame <= frame && entry.Name == lower;
    });
    return found == Exports.rend() ? 0 : found->Character;
}

const sFontInfo* cMovieDefinition::Font(uint16_t id) const
{
    auto found = Fonts.find(id);
    return found == Fonts.end() ? nullptr : &found->second;
}
