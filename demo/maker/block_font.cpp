#include "demo/maker/block_font.h"

#include <cstring>
#include <vector>

#include "demo/maker/movie_parts.h"
#include "movie_writer/text_writer.h"

namespace {

constexpr int Columns = 5, Rows = 7;
constexpr int Cell = 128;                // em square units; the em square is 1024 tall
constexpr int Advance = (Columns + 1) * Cell;

struct sLetter {
    char Letter;
    const char* Rows[Rows];
};

const sLetter Letters[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
};

// The glyph of letter: each row's runs of squares as one rectangle,
// standing on the baseline; a letter without a grid has no outline.
cShapeBuilder Glyph(char letter)
{
    cShapeBuilder glyph;
    for (const sLetter& known : Letters) {
        if (known.Letter != letter)
            continue;
        for (int row = 0; row < Rows; ++row) {
            const char* cells = known.Rows[row];
            for (int column = 0; column < Columns;) {
                if (cells[column] != '#') {
                    ++column;
                    continue;
                }
                int run = 0;
                while (column + run < Columns && cells[column + run] == '#')
                    ++run;
                glyph.Rectangle(column * Cell, (row - Rows) * Cell, run * Cell, Cell, 1);
                column += run;
            }
        }
    }
    return glyph;
}

}  // namespace

std::string BlockFont(uint16_t id, const std::string& letters)
{
    std::vector<cShapeBuilder> glyphs;
    for (char letter : letters)
        glyphs.push_back(Glyph(letter));
    return DefineFont(id, glyphs);
}

std::string BlockText(uint16_t id, uint16_t font, const std::string& letters, const std::string& title,
                      double height, uint32_t color)
{
    // The text's height is the em square's; a capital is 7 of its 8 cells.
    double emPixels = height * 1024 / (Rows * Cell);
    int32_t advance = Twips(emPixels * Advance / 1024);
    sTestTextRecord record = StyledRecord(font, static_cast<uint16_t>(Twips(emPixels)), 0xFF000000 | color,
                                          -static_cast<int32_t>(title.size()) * advance / 2, 0, {});
    uint32_t space = static_cast<uint32_t>(letters.size());  // no such glyph: drawn as nothing
    for (char character : title) {
        size_t index = letters.find(character);
        record.Glyphs.push_back({index == std::string::npos ? space : static_cast<uint32_t>(index), advance});
    }
    return DefineText(id, 0, 0, {record});
}
