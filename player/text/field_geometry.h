#pragma once
// Where a text field's text stands, in twips of the field's own space: the
// box it shows (its bounds, fitted to its text when it sizes itself), its
// text laid out, and the lines that show from the scroll position on, each
// aligned in its paragraph: the first of them whatever its height, the
// others as long as the box holds them whole. Drawing and the mouse both
// go by it.
#include <cstddef>
#include <vector>

#include "player/text/text_field.h"
#include "player/text/text_layout.h"

struct sFieldBox {
    double Left, Top, Right, Bottom;
};

// A line the field shows: where it starts and where its top and base line are.
struct sShownLine {
    const sTextLine* Line;
    double Left, Top, Baseline;
};

struct sFieldGeometry {
    // The geometry of field showing look. An empty focused input field
    // gets a line (without characters) of the format new text takes, for
    // its caret.
    sFieldGeometry(cTextField& field, const sTextFieldLook& look);
    sFieldGeometry(const sFieldGeometry&) = delete;
    sFieldGeometry& operator=(const sFieldGeometry&) = delete;

    // The text index of the character whose cell holds the point (x, y),
    // or false when it is on no character.
    bool CharacterAt(double x, double y, size_t& index) const;

    sTextLayout Layout;
    sFieldBox Box;
    std::vector<sShownLine> Lines;  // point into Layout.Lines
    bool Clipped = false;           // text passes the box: drawn only inside it
};
