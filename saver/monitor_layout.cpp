#include "saver/monitor_layout.h"

#include <algorithm>

namespace {

const sMonitor& PrimaryOf(const std::vector<sMonitor>& monitors)
{
    auto marked = std::find_if(monitors.begin(), monitors.end(), [](const sMonitor& m) { return m.Primary; });
    if (marked != monitors.end())
        return *marked;
    auto atOrigin = std::find_if(monitors.begin(), monitors.end(),
                                 [](const sMonitor& m) { return m.Bounds.Left == 0 && m.Bounds.Top == 0; });
    return atOrigin != monitors.end() ? *atOrigin : monitors.front();
}

sScreenRect Union(const std::vector<sMonitor>& monitors)
{
    sScreenRect all = PrimaryOf(monitors).Bounds;
    for (const sMonitor& monitor : monitors) {
        if (monitor.Bounds.IsEmpty())
            continue;
        all.Left = std::min(all.Left, monitor.Bounds.Left);
        all.Top = std::min(all.Top, monitor.Bounds.Top);
        all.Right = std::max(all.Right, monitor.Bounds.Right);
        all.Bottom = std::max(all.Bottom, monitor.Bounds.Bottom);
    }
    return all;
}

}  // namespace

sSaverLayout PlanSaverLayout(const std::vector<sMonitor>& monitors, bool span, const sScreenRect& primaryScreen)
{
    sSaverLayout layout;
    if (monitors.empty() || PrimaryOf(monitors).Bounds.IsEmpty()) {
        layout.Movie = primaryScreen;
        return layout;
    }
    layout.Movie = span ? Union(monitors) : PrimaryOf(monitors).Bounds;
    for (const sMonitor& monitor : monitors) {
        const sScreenRect& bounds = monitor.Bounds;
        if (bounds.IsEmpty() || layout.Movie.Contains(bounds) ||
            std::find(layout.Covers.begin(), layout.Covers.end(), bounds) != layout.Covers.end())
            continue;
        layout.Covers.push_back(bounds);
    }
    return layout;
}
