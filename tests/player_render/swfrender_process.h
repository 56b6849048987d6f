#pragma once
// Runs the swfrender program built beside the test program.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/common/process.h"

inline sProcessResult RunSwfrender(const std::vector<std::string>& arguments)
{
    std::string line = Quoted(ProgramBeside("swfrender.exe"));
    for (const std::string& argument : arguments)
        line += " " + Quoted(argument);
    sProcessResult result = RunProgram(line);
    for (std::string* text : {&result.Out, &result.Err})
        text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    return result;
}
