#pragma once
// The system's monitors, in its coordinates.
#include <vector>

#include "saver/monitor_layout.h"

std::vector<sMonitor> ReadMonitors();

// The primary monitor's screen as the system metrics give it.
sScreenRect PrimaryScreen();
