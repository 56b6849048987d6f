#pragma once
// The log file beside the executable. Only levels in the admitted set are
// written; the program admits LogLevel::Error alone.
#include <cstdint>

#include "support/log_format.h"

// Writes one time-stamped line when level shares a bit with the admitted
// set. Never fails and never throws.
void WriteLog(uint32_t level, const char* format, ...);
