#pragma once
// Runs the package tool built beside the test program.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/common/process.h"

// What the tool printed, with the text-mode line ends of Windows made plain.
inline sProcessResult RunSaverpak(const std::vector<std::string>& arguments)
{
    std::string line = Quoted(ProgramBeside("saverpak.exe"));
    for (const std::string& argument : arguments)
        line += " " + Quoted(argument);
    sProcessResult result = RunProgram(line);
    for (std::string* text : {&result.Out, &result.Err})
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    return result;
}
