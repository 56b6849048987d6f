#pragma once
// The script objects of text fields: the TextField constructor and the
// methods of TextField.prototype, the clip methods that make and remove
// fields, and the objects the timeline makes for the edit texts it places.
#include "player/actions/value.h"
#include "player/swf/edit_text.h"
#include "player/text/text_field.h"

class cMovieDefinition;
struct sBuiltins;

// A text field object for an edit text of movie, inheriting prototype.
tObjectRef MakeTextFieldObject(const cMovieDefinition& movie, const sEditTextDefinition& text,
                               const tObjectRef& prototype);

// TextField, its prototype's methods and TextField.getFontList.
void AddTextFieldObject(const sBuiltins& builtins);

// createTextField, which clips answer to; textFieldPrototype is TextField.prototype.
void AddTextFieldClipMethods(cObject& clipPrototype, const tObjectRef& textFieldPrototype, int version);
