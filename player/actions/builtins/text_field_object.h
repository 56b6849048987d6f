#pragma once
// The script objects of text fields: the TextField constructor and the
// methods of TextField.prototype, and the clip methods that make and
// remove fields.
#include "player/actions/builtins/member_table.h"
#include "player/actions/value.h"
#include "player/text/text_field.h"

struct sBuiltins;

// The properties of TextField.prototype (text, html, textColor, …) for
// movies of version, in the order it declares them.
tMembers TextFieldProperties(int version);

// Gives a text field's object its own "_listeners", an array holding the
// field itself (hidden and permanent), and returns it. Fields of the
// timeline get it the first time it is read: a field no script reaches
// never holds itself.
cValue ListenToItself(const tObjectRef& field, const tObjectRef& arrayPrototype, int version);

// TextField, its prototype's methods and TextField.getFontList.
void AddTextFieldObject(const sBuiltins& builtins);

// createTextField, which clips answer to; textFieldPrototype is TextField.prototype.
void AddTextFieldClipMethods(const sBuiltins& builtins, cObject& clipPrototype, const tObjectRef& textFieldPrototype);
