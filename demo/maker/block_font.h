#pragma once
// A blocky capital letter font of our own, each letter drawn from a grid
// of 5 × 7 squares, and static texts set in it.
#include <cstdint>
#include <string>

// The font's tag: a glyph for each of letters (capitals), in that order.
std::string BlockFont(uint16_t id, const std::string& letters);

// A static text of title in font (made by BlockFont of letters), height
// pixels tall from baseline to the top of a capital, in colour (0xRRGGBB),
// centred on its origin with the baseline through it. Characters that are
// not among letters are left as spaces.
std::string BlockText(uint16_t id, uint16_t font, const std::string& letters, const std::string& title,
                      double height, uint32_t color);
