#pragma once
// Movie files for the package tool's tests: small movies the player loads,
// and damaged ones it cannot.
#include <cstdint>
#include <string>

// A one-frame movie of the given version that shows nothing; compressed
// ("CWS") or not. label makes movies of different bytes.
std::string ToolTestMovie(uint8_t version, bool compressed, const std::string& label = "");
