#pragma once
// The keyboard focus of a movie: the text field, clip or button that keys
// go to. The player keeps one for all its clips; Selection reads and moves
// it, and so do the player's clicks.
#include <functional>
#include <memory>
#include <vector>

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

// Calls the method of object named method with arguments, when it has one.
using tFocusCall =
    std::function<void(const tObjectRef& object, const char* method, const std::vector<cValue>& arguments)>;

// Moves the focus to next (null: to nothing) as scripts see it, unless
// next has it: the object losing it hears onKillFocus(next) while it still
// has it, the object taking it hears onSetFocus(previous) once it has it,
// and then listeners hear broadcastMessage("onSetFocus", previous, next).
// A handler may move the focus itself; the move that called it still
// tells what it meant to.
void ChangeFocus(cKeyboardFocus& focus, const tObjectRef& next, const tObjectRef& listeners, const tFocusCall& call);
