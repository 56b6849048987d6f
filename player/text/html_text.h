#pragma once
// The markup of the htmlText of text fields: a small HTML of paragraphs
// (p, li, br), character formats (b, i, u, font, a) and paragraph layout
// (textformat). Reading turns it into formatted text; writing gives the
// markup that describes formatted text, one paragraph after another.
#include <string>

#include "player/text/formatted_text.h"

struct sHtmlOptions {
    // Runs of white space (new lines included) read as one space.
    bool CondenseWhite = false;
    // The field shows many lines: the ends of paragraphs, list items and
    // "<br>" break lines; a field of one line breaks only at "<sbr>" and
    // at new lines in the text.
    bool Multiline = false;
    // The movie's file version.
    int Version = 8;
};

// Reads markup into text, whose formats start from base. Unknown tags are
// left out, damaged markup is read as far as it goes, and the text stops at
// MaxFieldCharacters.
void ReadHtml(const std::u32string& markup, const sTextFormat& base, const sHtmlOptions& options,
              cFormattedText& text);

// The markup describing text, in capitals as the player writes it.
std::u32string WriteHtml(const cFormattedText& text);
