#include "demo/maker/block_font.h"

#include <vector>

#include "demo/maker/movie_parts.h"
#include "movie_writer/block_glyphs.h"
#include "movie_writer/text_writer.h"

std::string BlockFont(uint16_t id, const std::string& letters)
{
    std::vector<cShapeBuilder> glyphs;
    for (char letter : letters)
        glyphs.push_back(BlockGlyphs::Glyph(letter));
    return DefineFont(id, glyphs);
}

std::string BlockText(uint16_t id, uint16_t font, const std::string& letters, const std::string& title,
                      double height, uint32_t color)
{
    // The text's height is the em square's; a capital is 7 of its 8 cells.
    double emPixels = height * 1024 / BlockGlyphs::Ascent;
    int32_t advance = Twips(emPixels * BlockGlyphs::Advance / 1024);
    sTestTextRecord record = StyledRecord(font, static_cast<uint16_t>(Twips(emPixels)), 0xFF000000 | color,
                                          -static_cast<int32_t>(title.size()) * advance / 2, 0, {});
    uint32_t space = static_cast<uint32_t>(letters.size());  // no such glyph: drawn as nothing
    for (char character : title) {
        size_t index = letters.find(character);
        record.Glyphs.push_back({index == std::string::npos ? space : static_cast<uint32_t>(index), advance});
    }
    return DefineText(id, 0, 0, {record});
}
