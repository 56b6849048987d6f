#pragma once
// A bitmap written out as a Windows bitmap file: uncompressed, bottom-up,
// with a full colour table for its bit depth.
#include <string>

#include "image/bitmap.h"

std::string BmpFileBytes(const cBitmap& bitmap);
