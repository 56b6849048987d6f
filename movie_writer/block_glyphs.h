/*
 * Turns letter grids into outlines and packs them into one font tag. FontTag walks the string from
 * Characters, draws each letter with Glyph and records its code and advance in the same pass, so
 * the three lists share one index. Glyph finds its grid in the table held by Letters, and
 * Characters lists that same table after the space. A letter added to the table therefore reaches
 * the font without any other change.
 */
#pragma once
// A blocky font of our own for movies made in code: capitals, digits and a
// few signs, each drawn from a grid of 5 × 7 squares standing on the base
// line, in an em square of 1024 units (y downwards).
#include <cstdint>
#include <string>
#include <vector>

#include "movie_writer/shape_writer.h"
#include "movie_writer/text_writer.h"

namespace BlockGlyphs {

constexpr int Columns = 5, Rows = 7;
constexpr int Cell = 128;                        // em square units
// (5 + 1) × 128 = 768 units, the same for the space as for the letters.
constexpr int Advance = (Columns + 1) * Cell;    // a cell of space after each glyph
// 7 × 128 = 896 units above the base line and 128 below it add up to the em square's 1024.
constexpr int Ascent = Rows * Cell, Descent = Cell;

// One grid, top row first, where '#' is a filled square and any other character an empty one.
// Glyph reads up to Columns characters of every row without looking for the string's end, so all
// seven rows must be given and none may be shorter than five characters.
struct sLetter {
    char Letter;
    const char* Rows[Rows];
};

// The table is built on the first call and shared by later ones. Its order sets the order of the
// glyphs in the font, after the space.
inline const std::vector<sLetter>& Letters()
{
    static const std::vector<sLetter> letters = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
        {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
        {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
        {'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
    };
    return letters;
}

// The glyph of letter: each row's runs of squares as one rectangle of
// fill 1; a letter without a grid (a space) has no outline.
inline cShapeBuilder Glyph(char letter)
{
    cShapeBuilder glyph;
    for (const sLetter& known : Letters()) {
        // The match is exact, so a lower-case letter finds no grid. The search also goes on after
        // a match: a letter entered twice would get both grids drawn into one glyph.
        if (known.Letter != letter)
            continue;
        for (int row = 0; row < Rows; ++row) {
            const char* cells = known.Rows[row];
            // The loop header has no step because both paths move column themselves, by one over
            // an empty square or by the whole run.
            for (int column = 0; column < Columns;) {
                if (cells[column] != '#') {
                    ++column;
                    continue;
                }
                int run = 0;
                // The bound is tested before the square is read, so a run touching the right edge
                // ends there.
                while (column + run < Columns && cells[column + run] == '#')
                    ++run;
                // The base line is y 0 and rows lie above it: row 0 starts at -896, row 6 at -128.
                // The top row of 'A', ".###.", has a run of 3 from column 1 and is passed as 128,
                // -896, 384, 128.
                glyph.Rectangle(column * Cell, (row - Rows) * Cell, run * Cell, Cell, 1);
                column += run;
            }
        }
    }
    return glyph;
}

// Every character the grids draw, and the space.
inline std::string Characters()
{
    // The space has no grid, so the loop below would not supply it.
    std::string characters = " ";
    for (const sLetter& letter : Letters())
        characters += letter.Letter;
    return characters;
}

// The font of every character as a DefineFont2 with layout, named name.
inline std::string FontTag(uint16_t id, const std::string& name)
{
    std::vector<cShapeBuilder> glyphs;
    sFontLayout layout;
    layout.Name = name;
    for (char letter : Characters()) {
        glyphs.push_back(Glyph(letter));
        // The table holds ASCII characters, whose codes survive the widening; where char is
        // signed, one above 127 would turn into a different code.
        layout.Codes += static_cast<char16_t>(letter);
        layout.Advances.push_back(Advance);
    }
    layout.Ascent = Ascent;
    layout.Descent = Descent;
    return DefineLaidOutFont(id, glyphs, layout);
}

}  // namespace BlockGlyphs
