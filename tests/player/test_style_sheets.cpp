// The text of style sheets as text fields read it: selectors, blocks of
// declarations and what is an error.
#include <gtest/gtest.h>

#include <string>

#include "player/text/style_sheet_text.h"

namespace {

struct sSheetCase {
    const char* Text;
    bool BlankBlocks;
    bool Read;
    const char* Styles;  // "selector{name=value;…}" for each style read
};

std::string Written(const tParsedStyles& styles)
{
    std::string written;
    for (const auto& [selector, declarations] : styles) {
        written += selector + "{";
        for (const auto& [name, value] : declarations)
            written += name + "=" + value + ";";
        written += "}";
    }
    return written;
}

class StyleSheetText : public ::testing::TestWithParam<sSheetCase> {};

TEST_P(StyleSheetText, ReadsAsTheReferenceDoes)
{
    const sSheetCase& c = GetParam();
    tParsedStyles styles = {{"kept", {}}};
    EXPECT_EQ(ParseStyleSheet(c.Text, c.BlankBlocks, styles), c.Read) << c.Text;
    EXPECT_EQ(Written(styles), c.Read ? c.Styles : "kept{}") << c.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StyleSheetText,
    ::testing::Values(sSheetCase{"a { a: 1; b: 2; }", false, true, "a{a=1;b=2;}"},
                      sSheetCase{"a { a: 1; b: 2; } a { a: 0; c:3; }", false, true, "a{a=0;c=3;}"},
                      sSheetCase{",a,, ,, c,, { a: 1; }, b, ,,{ b: 2; }", false, true, "a{a=1;}c{a=1;}b{b=2;}"},
                      sSheetCase{"a { a: 1   ; }", false, true, "a{a=1   ;}"},
                      sSheetCase{"a { a: 1 } b { b: 2   }", false, true, "a{a=1 ;}b{b=2   ;}"},
                      sSheetCase{"a { a: 1; b: 2;; }", false, false, ""},
                      sSheetCase{"a { a: 1; b: 2; ", false, true, "a{a=1;b=2;}"},
                      sSheetCase{"a { a: 1; b: 2  ", false, false, ""},
                      sSheetCase{"a b { a: 1; }", false, false, ""},
                      sSheetCase{"a { a: 1 } a {}", false, true, "a{}"},
                      sSheetCase{"a { a: 1 } a { }", false, false, ""},
                      sSheetCase{"a { a: 1 } a { }", true, true, "a{}"},
                      sSheetCase{"a { a-a: 1; b--b: 2; c-C: 3; d-+: 4; e-: 5; }", false, true,
                                 "a{aA=1;b-b=2;cC=3;d+=4;e-=5;}"},
                      // Selectors take braces that close nothing; a block may end
                      // with the text after a complete declaration.
                      sSheetCase{"a}{}", true, true, "a}{}"}, sSheetCase{"a{", true, true, "a{}"},
                      sSheetCase{"a{key:;", true, true, "a{key=;}"}, sSheetCase{"a{key:value", true, false, ""},
                      // Names run to the colon and keep the white space before it;
                      // semicolons and braces where a declaration starts are part
                      // of the next name, declarations without a name are left out.
                      sSheetCase{"a{:}", true, true, "a{}"}, sSheetCase{"a{name}", true, false, ""},
                      sSheetCase{"b{;;key: value;;other: value;}", true, true, "b{;;key=value;;other=value;}"},
                      sSheetCase{"e{key;other: value;}", true, true, "e{key;other=value;}"},
                      sSheetCase{"a{;;key: value;other: value;;}", true, false, ""},
                      sSheetCase{"a{name}b{:value}", true, true, "a{name}b{=value;}"},
                      sSheetCase{"key {property with space: value; }", true, false, ""},
                      sSheetCase{"key {  property  :   test    value    }", true, true,
                                 "key{property  =test    value    ;}"}));

}  // namespace
