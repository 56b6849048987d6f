#pragma once
// For tests only: the program never calls these.
#include <cstdint>

// Replaces the set of admitted levels.
void SetLogLevelMaskForTesting(uint32_t mask);

// Forgets the log file name, so that the next admitted line starts a fresh
// log as the first one of a run does.
void RestartLogForTesting();
