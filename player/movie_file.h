#pragma once
// Reads a movie file whole, up to the player's size limit.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Movie files larger than this are not read.
constexpr size_t MaxMovieFileSize = 64u << 20;

// False with a message (naming the file, and the system's reason where it
// gives one) when the file cannot be opened or read, is no file, or is
// larger than MaxMovieFileSize.
bool ReadMovieFile(const std::filesystem::path& path, std::vector<uint8_t>& data, std::string& error);
