#pragma once
// Names of Windows virtual keys for the manifest ("space", "F1", "A").
#include <cstdint>
#include <string>

// The key code of a name (case does not matter); false when the name is
// not known.
bool KeyCodeFromName(const std::string& name, uint32_t& code);

// The name of a key code, or an empty text when it has none.
std::string KeyName(uint32_t code);
