#pragma once
// The state of a flash.geom.ColorTransform object: its multipliers (red,
// green, blue, alpha) and then its offsets, each as a script set it.
#include "player/actions/host_object.h"

class cColorTransformHost : public cHostObject {
public:
    cColorTransformHost();
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    cValue Parts[8];
};
