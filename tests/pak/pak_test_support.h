#pragma once
// Helpers for the package tests under Windows.
#include <string>

#include "pak/pak_file.h"
#include "tests/common/failure_of.h"

// An object's bytes, read with cPakFile::Get.
inline std::string ObjectBytes(cPakFile& pak, uint32_t type, int32_t id)
{
    uint32_t size = 0;
    uint8_t* buffer = pak.Get(type, id, size);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    cPakFile::Free(buffer);
    return bytes;
}
