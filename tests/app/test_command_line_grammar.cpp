#include <gtest/gtest.h>

#include "app/command_line_grammar.h"

TEST(CommandLineGrammar, TheFirstLetterSelectsTheRunMode)
{
    const struct {
        const char* text;
        eRunMode mode;
        bool hasNumber;
        int64_t number;
    } cases[] = {
        {"/s", rmSaver, false, 0},
        {"-S", rmSaver, false, 0},
        {"s", rmSaver, false, 0},
        {"S anything", rmSaver, false, 0},
        {"   /s", rmSaver, false, 0},
        {"/s /i", rmSaver, false, 0},
        {"/p 1234", rmPreview, true, 1234},
        {"/P:1234", rmPreview, true, 1234},
        {"/l 1234", rmPreview, true, 1234},
        {"/p", rmPreview, true, 0},
        {"/a 1234", rmChangePassword, true, 1234},
        {"/c", rmSettings, false, 0},
        {"/c:5678", rmSettings, false, 0},
        {"/x", rmSettings, false, 0},
        {"", rmSettings, false, 0},
        {"   ", rmSettings, false, 0},
        {"/", rmSettings, false, 0},
        {"//s", rmSettings, false, 0},  // only one '-' or '/' is skipped
        {"\t/s", rmSettings, false, 0}, // only blanks are skipped before it
    };
    for (const auto& c : cases) {
        sParsedCommandLine parsed = ParseCommandLineText(c.text);
        EXPECT_EQ(parsed.Mode, c.mode) << "'" << c.text << "'";
        EXPECT_EQ(parsed.HasWindowNumber, c.hasNumber) << "'" << c.text << "'";
        EXPECT_EQ(parsed.WindowNumber, c.number) << "'" << c.text << "'";
    }
}

TEST(CommandLineGrammar, WindowNumbers)
{
    const struct {
        const char* text;
        int64_t number;
    } cases[] = {
        {":1234", 1234},
        {" 1234", 1234},
        {":  1234", 1234},
        {"\t\r\n1234x", 1234},
        {"-42", -42},
        {"+42", 42},
        {"abc", 0},
        {"", 0},
        {"::1", 0},  // only one colon is skipped
        {"99999999999999999999999", INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseWindowNumber(c.text), c.number) << "'" << c.text << "'";
}
