#pragma once
// Where the full-screen saver's windows go on the monitors: the movie on the
// primary monitor and a black cover on every other monitor, or the movie
// spanning the whole virtual screen. The system's coordinates: the primary
// monitor's top left corner is (0, 0), others may lie left of or above it.
#include <cstdint>
#include <vector>

struct sScreenRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(const sScreenRect& other) const
    {
        return other.Left >= Left && other.Top >= Top && other.Right <= Right && other.Bottom <= Bottom;
    }
    bool operator==(const sScreenRect& other) const
    {
        return Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom;
    }
};

struct sMonitor {
    sScreenRect Bounds;
    bool Primary = false;
};

struct sSaverLayout {
    sScreenRect Movie;
    std::vector<sScreenRect> Covers;
};

// The primary is the monitor marked so, else the one at (0, 0), else the
// first. Monitors that lie inside the movie's area (mirrored ones) and empty
// ones get no cover. Without monitors the movie gets primaryScreen.
sSaverLayout PlanSaverLayout(const std::vector<sMonitor>& monitors, bool span, const sScreenRect& primaryScreen);
