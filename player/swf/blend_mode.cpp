#include "player/swf/blend_mode.h"

#include <iterator>

namespace {

const char* const Names[] = {"normal",     "layer", "multiply", "screen",   "lighten", "darken",  "difference",
                             "add",        "subtract", "invert", "alpha",   "erase",   "overlay", "hardlight"};

constexpr unsigned Last = static_cast<unsigned>(eBlendMode::HardLight);

}  // namespace

eBlendMode BlendModeOf(unsigned number)
{
    return number >= 1 && number <= Last ? static_cast<eBlendMode>(number) : eBlendMode::Normal;
}

const char* BlendModeName(eBlendMode mode)
{
    return Names[static_cast<unsigned>(BlendModeOf(static_cast<unsigned>(mode))) - 1];
}

bool BlendModeNamed(const std::string& name, eBlendMode& mode)
{
    for (unsigned i = 0; i < std::size(Names); ++i) {
        if (name == Names[i]) {
            mode = static_cast<eBlendMode>(i + 1);
            return true;
        }
    }
    return false;
}
