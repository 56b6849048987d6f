#pragma once
// The text of style sheets (CSS) as text fields read it: selectors
// separated by commas, each block of "name: value;" declarations in
// braces. Names with dashes read as in scripts ("font-size" is
// "fontSize"); values keep the white space before their end.
#include <string>
#include <utility>
#include <vector>

// A style: its declarations in the order they came.
using tStyleDeclarations = std::vector<std::pair<std::string, std::string>>;
// Styles by selector, in the order they came; a later block for a
// selector takes the place of the earlier one.
using tParsedStyles = std::vector<std::pair<std::string, tStyleDeclarations>>;

// False, with styles left as they were, when the text is not a style
// sheet. A block of only white space is an error unless blankBlocks (in
// movies of version 8 on, where it is an empty style).
bool ParseStyleSheet(const std::string& text, bool blankBlocks, tParsedStyles& styles);

// A declaration's name as scripts name it: "-x" becomes "X".
std::string StyleName(const std::string& name);
