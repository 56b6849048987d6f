#pragma once
// TextFormat objects: the format of text as scripts hold it. Every
// attribute is a property of the object, null when unset; writing one
// keeps it in the attribute's own kind (sizes and margins in whole
// numbers, colours as 32-bit numbers, switches as booleans).
#include "player/actions/value.h"
#include "player/text/character_format.h"

struct sBuiltins;

// The TextFormat constructor and its prototype.
void AddTextFormatObject(const sBuiltins& builtins);

// A new TextFormat object carrying format, of the prototype formatClass
// (the TextFormat class) has now; its tab stops are an array of arrayPrototype.
tObjectRef MakeTextFormatObject(const sTextFormat& format, const tObjectRef& formatClass,
                                const tObjectRef& arrayPrototype, int version);
// What a TextFormat (or any) object sets: its non-null attributes.
sTextFormat TextFormatOf(const cObject& object, int version);
