#pragma once
// Runs the swfrender program built beside the test program.
#include <string>
#include <vector>

#include "tests/common/process.h"

inline sProcessResult RunSwfrender(const std::vector<std::string>& arguments)
{
    return RunToolBeside("swfrender.exe", arguments);
}
