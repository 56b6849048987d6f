#pragma once
// Sound as a wave file: 16-bit stereo samples at 44.1 kHz, behind a RIFF
// header with its format and data chunks.
#include <cstdint>
#include <string>
#include <vector>

// The whole file of samples (left and right interleaved).
std::string WaveFileBytes(const std::vector<int16_t>& samples);
