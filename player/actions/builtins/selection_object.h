#pragma once
// The Selection object of scripts: the keyboard focus and the selection
// in the focused text field.
struct sBuiltins;

void AddSelectionObject(const sBuiltins& builtins);
