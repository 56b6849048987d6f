#pragma once
// How loud a sound plays on each side, as scripts set it with a Sound
// object: a volume and how much of each channel goes to each side, all in
// percent, named as scripts name them: ll is the left input in the left
// speaker, lr the right input in the left speaker, rr the right input in
// the right speaker, rl the left input in the right speaker. A clip's sounds play through the clip's mix and then the whole
// movie's. Scripts change a mix while the mixer reads it on its own
// thread, so each part is atomic.
#include <algorithm>
#include <atomic>
#include <cstdint>

struct sSoundMix {
    std::atomic<int32_t> Volume{100};
    std::atomic<int32_t> LL{100}, LR{0}, RR{100}, RL{0};
};

// A mix as factors: the left output of a left and right input is
// LeftLeft * left + RightLeft * right, and so on.
struct sMixGains {
    float LeftLeft = 1, RightLeft = 0, LeftRight = 0, RightRight = 1;

    // A negative volume plays nothing.
    static sMixGains Of(const sSoundMix& mix)
    {
        float volume = std::max(0.0f, static_cast<float>(mix.Volume)) / 10000.0f;
        return {static_cast<float>(mix.LL) * volume, static_cast<float>(mix.LR) * volume,
                static_cast<float>(mix.RL) * volume, static_cast<float>(mix.RR) * volume};
    }
    // This mix after inner.
    sMixGains After(const sMixGains& inner) const
    {
        return {LeftLeft * inner.LeftLeft + RightLeft * inner.LeftRight,
                LeftLeft * inner.RightLeft + RightLeft * inner.RightRight,
                LeftRight * inner.LeftLeft + RightRight * inner.LeftRight,
                LeftRight * inner.RightLeft + RightRight * inner.RightRight};
    }
};
