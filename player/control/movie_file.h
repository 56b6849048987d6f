#pragma once
// Reads a movie file whole, by a wide path, up to the player's size limit.
#include <cstdint>
#include <string>
#include <vector>

// False with a message (naming the path) when the file cannot be opened or
// read or is larger than MaxMovieFileSize.
bool ReadMovieFile(const std::wstring& path, std::vector<uint8_t>& data, std::string& error);
