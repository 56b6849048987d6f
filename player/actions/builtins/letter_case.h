#pragma once
// The case pairs String's toLowerCase and toUpperCase use from version 6
// on: the reference's own table of letters of the Latin, Greek, Cyrillic,
// Armenian and Georgian alphabets, Roman numerals, circled and full-width
// letters. It is not Unicode's: the dotted capital I lowers to a plain i,
// the dotless i and the long s raise to I and S, and letters paired by
// later versions of Unicode keep their case.
#include <cstdint>

// The other case of a character code, or the code when it has none.
uint32_t LowerCaseLetter(uint32_t code);
uint32_t UpperCaseLetter(uint32_t code);
