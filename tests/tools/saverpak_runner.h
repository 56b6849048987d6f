#pragma once
// Runs the package tool built beside the test program.
#include <string>
#include <vector>

#include "tests/common/process.h"

inline sProcessResult RunSaverpak(const std::vector<std::string>& arguments)
{
    return RunToolBeside("saverpak.exe", arguments);
}
