#pragma once
// TextField.StyleSheet: named styles read from style sheet text (CSS) or
// set one by one, each kept as the script gave it and as the text format
// its transform makes of it.
struct sBuiltins;
class cObject;

// StyleSheet, as a member of textField (the TextField constructor), from version 7 on.
void AddStyleSheetObject(const sBuiltins& builtins, cObject& textField);
