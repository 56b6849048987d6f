#pragma once
// A movie's stored file name becomes a file in the temporary directory, so
// it must be a plain file name: no directory, drive or device.
#include <string>

// An empty text when name is a plain file name; otherwise why it is not.
std::string MovieFileNameProblem(const char* name);
