#pragma once
// GDI+ is started once per process, on first use, and shut down when the
// process ends.

// Whether GDI+ is running; the first call starts it.
bool GdiplusReady();
