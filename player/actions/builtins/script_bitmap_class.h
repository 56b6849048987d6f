#pragma once
// flash.display.BitmapData: a bitmap scripts make, paint and show.
#include <memory>
#include <string>

#include "player/actions/host_object.h"
#include "player/bitmaps/script_bitmap.h"

class cBitmapDataHost : public cHostObject {
public:
    explicit cBitmapDataHost(std::shared_ptr<cScriptBitmap> bitmap) : Bitmap(std::move(bitmap)) {}
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    std::shared_ptr<cScriptBitmap> Bitmap;
};

// The bitmap of a BitmapData object that is not disposed, or null.
cScriptBitmap* BitmapOf(const cValue& object);
