#pragma once
// The Selection object of scripts: the keyboard focus and the selection
// in the focused text field.
#include "player/actions/value.h"

struct sBuiltins;

void AddSelectionObject(const sBuiltins& builtins);

// The text field or clip the Selection object gives the focus, or null.
tObjectRef FocusedObject(const cValue& selection);
