#pragma once
// The pixels of a bitmap that scripts make and paint (BitmapData): what
// clips show of it shares the pixels until the script changes them again,
// so that a picture being drawn never changes under the renderer. All the
// bitmaps of one movie draw on one pixel budget.
#include <cstdint>
#include <memory>

#include "player/swf/movie_bitmap.h"
#include "player/swf/shape.h"

// The sides scripts can ask for, and what all bitmaps of a movie may hold
// together (64 M pixels, 256 MiB).
constexpr int MaxScriptBitmapSide = 2880;
constexpr uint64_t MaxScriptBitmapPixels = uint64_t{64} << 20;

// Pixels the bitmaps of one movie hold.
class cPixelBudget {
public:
    explicit cPixelBudget(uint64_t limit = MaxScriptBitmapPixels) : Limit(limit) {}
    bool Take(uint64_t pixels);
    void Give(uint64_t pixels);
    uint64_t Held() const { return Used; }

private:
    uint64_t Limit, Used = 0;
};

class cScriptBitmap : public cLivePixels {
public:
    // Null when the sides are out of range or the budget is spent. The
    // pixels start as fill (0xAARRGGBB; opaque when not transparent).
    static std::shared_ptr<cScriptBitmap> Make(int width, int height, bool transparent, uint32_t fill,
                                               const std::shared_ptr<cPixelBudget>& budget);
    ~cScriptBitmap() override;
    cScriptBitmap(const cScriptBitmap&) = delete;
    cScriptBitmap& operator=(const cScriptBitmap&) = delete;

    int Width() const { return Disposed() ? 0 : static_cast<int>(Pixels->Width); }
    int Height() const { return Disposed() ? 0 : static_cast<int>(Pixels->Height); }
    bool Transparent() const { return IsTransparent; }
    bool Disposed() const { return Pixels == nullptr; }
    // Frees the pixels; the bitmap answers to nothing after.
    void Dispose();

    // The pixels (0xAARRGGBB, alpha not premultiplied) to read, and to
    // change: what shows the bitmap keeps the pixels it had.
    const sMovieBitmap& Read() const { return *Pixels; }
    sMovieBitmap& Edit();
    // The pixels as they are now, for showing; one more each change.
    std::shared_ptr<const sMovieBitmap> Shown() const override { return Pixels; }
    uint64_t Changes() const { return ChangeCount; }

    // A copy with pixels of its own; null when the budget is spent.
    std::shared_ptr<cScriptBitmap> Clone() const;

    // The colour as the bitmap keeps it: opaque when it is not
    // transparent; else with the precision of colours premultiplied by
    // their alpha, as movies read them back (nothing of a colour of alpha
    // 0 is kept).
    uint32_t Kept(uint32_t argb) const;

private:
    cScriptBitmap(std::shared_ptr<sMovieBitmap> pixels, bool transparent, std::shared_ptr<cPixelBudget> budget);

    std::shared_ptr<sMovieBitmap> Pixels;
    bool IsTransparent;
    std::shared_ptr<cPixelBudget> Budget;
    uint64_t ChangeCount = 0;
};
