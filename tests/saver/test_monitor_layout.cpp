#include <gtest/gtest.h>

#include <vector>

#include "saver/monitor_layout.h"

namespace {

sMonitor Monitor(int32_t left, int32_t top, int32_t width, int32_t height, bool primary = false)
{
    return {{left, top, left + width, top + height}, primary};
}

sScreenRect Rect(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return {left, top, left + width, top + height};
}

}  // namespace

TEST(MonitorLayout, MovieOnThePrimaryCoversOnTheOthersOrOneSpanningMovie)
{
    const sScreenRect fallback = Rect(0, 0, 640, 480);
    const struct {
        const char* Name;
        std::vector<sMonitor> Monitors;
        bool Span;
        sScreenRect Movie;
        std::vector<sScreenRect> Covers;
    } cases[] = {
        {"one monitor", {Monitor(0, 0, 1024, 768, true)}, false, Rect(0, 0, 1024, 768), {}},
        {"one monitor, spanning", {Monitor(0, 0, 1024, 768, true)}, true, Rect(0, 0, 1024, 768), {}},
        {"two side by side",
         {Monitor(0, 0, 1024, 768, true), Monitor(1024, 0, 1024, 768)},
         false,
         Rect(0, 0, 1024, 768),
         {Rect(1024, 0, 1024, 768)}},
        {"two side by side, spanning",
         {Monitor(0, 0, 1024, 768, true), Monitor(1024, 0, 1024, 768)},
         true,
         Rect(0, 0, 2048, 768),
         {}},
        {"left of the primary, listed first",
         {Monitor(-1280, 0, 1280, 1024), Monitor(0, 0, 1920, 1080, true)},
         false,
         Rect(0, 0, 1920, 1080),
         {Rect(-1280, 0, 1280, 1024)}},
        {"left of and above the primary, spanning",
         {Monitor(0, 0, 800, 600, true), Monitor(-400, -300, 400, 300)},
         true,
         Rect(-400, -300, 1200, 900),
         {}},
        {"different sizes, three monitors",
         {Monitor(0, 0, 1920, 1080, true), Monitor(1920, 200, 1280, 720), Monitor(0, 1080, 800, 600)},
         false,
         Rect(0, 0, 1920, 1080),
         {Rect(1920, 200, 1280, 720), Rect(0, 1080, 800, 600)}},
        {"a mirror of the primary and a repeated monitor get one cover at most",
         {Monitor(0, 0, 1024, 768, true), Monitor(0, 0, 1024, 768), Monitor(1024, 0, 800, 600),
          Monitor(1024, 0, 800, 600)},
         false,
         Rect(0, 0, 1024, 768),
         {Rect(1024, 0, 800, 600)}},
        {"no primary mark: the monitor at the origin",
         {Monitor(-800, 0, 800, 600), Monitor(0, 0, 1024, 768)},
         false,
         Rect(0, 0, 1024, 768),
         {Rect(-800, 0, 800, 600)}},
        {"an empty monitor is skipped", {Monitor(0, 0, 1024, 768, true), Monitor(1024, 0, 0, 768)}, false,
         Rect(0, 0, 1024, 768), {}},
        {"no monitors: the primary screen", {}, false, fallback, {}},
        {"an empty primary: the primary screen", {Monitor(0, 0, 0, 0, true)}, true, fallback, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        sSaverLayout layout = PlanSaverLayout(c.Monitors, c.Span, fallback);
        EXPECT_EQ(layout.Movie, c.Movie);
        EXPECT_EQ(layout.Covers, c.Covers);
    }
}
