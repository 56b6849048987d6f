#pragma once
// The keyboard focus of a movie: the text field, clip or button that keys
// go to. The player keeps one for all its clips; Selection reads and moves
// it, and so do the player's clicks.
#include <memory>

#include "player/actions/value.h"

class cTextField;

class cKeyboardFocus {
public:
    // The focused object while it is on the stage, or null: an object that
    // leaves the stage or goes away takes the focus with it.
    tObjectRef Focused() const;
    // The focused text field, or null.
    cTextField* FocusedField() const;
    // Gives the focus to next (null: to nothing); false when next has it
    // already. A field losing it no longer shows its selection; a field
    // taking it selects all its text.
    bool MoveTo(const tObjectRef& next);

private:
    std::weak_ptr<cObject> Object;
};
