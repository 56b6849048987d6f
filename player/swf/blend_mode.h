#pragma once
// How an object's pixels combine with what lies under it, numbered as
// placements and scripts number them (0 reads as normal too).
#include <cstdint>
#include <string>

enum class eBlendMode : uint8_t {
    Normal = 1,
    Layer,
    Multiply,
    Screen,
    Lighten,
    Darken,
    Difference,
    Add,
    Subtract,
    Invert,
    Alpha,
    Erase,
    Overlay,
    HardLight
};

// The mode a placement's number names; numbers out of range are normal.
eBlendMode BlendModeOf(unsigned number);

// The mode's name as scripts read it ("normal", "multiply", "hardlight", …).
const char* BlendModeName(eBlendMode mode);

// The mode a script's name names; false for names of no mode.
bool BlendModeNamed(const std::string& name, eBlendMode& mode);
