#pragma once
// Writes an output file in whole: a file cut short by a failure is removed.
#include <string>

// Writes bytes to path, replacing any file there; false with a message
// naming the path when it cannot be written.
bool WriteOutputFile(const std::wstring& path, const std::string& bytes, std::string& error);
