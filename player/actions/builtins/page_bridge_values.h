#pragma once
// How ExternalInterface writes values for a page and reads them back: the
// XML of its calls (<string>, <number>, <true/>, <false/>, <null/>,
// <undefined/>, and <array> or <object> of <property id="…"> parts) and
// script literals ("text", numbers, [a,b], ({name:value})). A function is
// null; values nested too deep are null.
#include <memory>
#include <string>

#include "player/actions/builtins/standard_parts.h"

// Text for a quoted script string: double quotes get a backslash.
std::string QuoteForScript(const std::string& text);

std::string ValueAsXml(const sNativeCall& call, const cValue& value, int depth = 0);
std::string ValueAsScript(const sNativeCall& call, const cValue& value, int depth = 0);

// What values read back are made of.
struct sBridgeMakers {
    cArrayMaker Arrays;
    std::weak_ptr<cObject> Objects;  // the prototype of objects
};

// The value an XML node of those elements stands for, read through its
// script members; null for elements of no value.
cValue XmlAsValue(sNativeCall& call, const cValue& node, const sBridgeMakers& makers, int depth = 0);
