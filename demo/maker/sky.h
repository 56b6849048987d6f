#pragma once
// The night sky behind the orbits and the ship: small stars of three
// brightnesses scattered over the stage, always at the same places.
#include <cstdint>
#include <string>

std::string StarFieldShape(uint16_t id);
