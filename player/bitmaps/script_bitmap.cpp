#include "player/bitmaps/script_bitmap.h"

#include <algorithm>
#include <new>

bool cPixelBudget::Take(uint64_t pixels)
{
    if (pixels > Limit - Used)
        return false;
    Used += pixels;
    return true;
}

void cPixelBudget::Give(uint64_t pixels)
{
    Used -= pixels < Used ? pixels : Used;
}

cScriptBitmap::cScriptBitmap(std::shared_ptr<sMovieBitmap> pixels, bool transparent,
                             std::shared_ptr<cPixelBudget> budget)
    : Pixels(std::move(pixels)), IsTransparent(transparent), Budget(std::move(budget))
{
}

std::shared_ptr<cScriptBitmap> cScriptBitmap::Make(int width, int height, bool transparent, uint32_t fill,
                                                   const std::shared_ptr<cPixelBudget>& budget)
{
    if (width < 1 || height < 1 || width > MaxScriptBitmapSide || height > MaxScriptBitmapSide)
        return nullptr;
    uint64_t count = static_cast<uint64_t>(width) * height;
    if (!budget->Take(count))
        return nullptr;
    try {
        auto pixels = std::make_shared<sMovieBitmap>();
        pixels->Width = static_cast<uint32_t>(width);
        pixels->Height = static_cast<uint32_t>(height);
        auto bitmap = std::shared_ptr<cScriptBitmap>(new cScriptBitmap(std::move(pixels), transparent, budget));
        bitmap->Pixels->Pixels.assign(count, bitmap->Kept(fill));
        return bitmap;
    } catch (const std::bad_alloc&) {
        budget->Give(count);
        return nullptr;
    }
}

cScriptBitmap::~cScriptBitmap()
{
    Dispose();
}

void cScriptBitmap::Dispose()
{
    if (Pixels == nullptr)
        return;
    Budget->Give(static_cast<uint64_t>(Pixels->Width) * Pixels->Height);
    Pixels = nullptr;
}

sMovieBitmap& cScriptBitmap::Edit()
{
    // Pixels being shown are left to what shows them.
    if (Pixels.use_count() > 1)
        Pixels = std::make_shared<sMovieBitmap>(*Pixels);
    ++ChangeCount;
    return *Pixels;
}

uint32_t cScriptBitmap::Kept(uint32_t argb) const
{
    uint32_t alpha = argb >> 24;
    if (!IsTransparent || alpha == 255)
        return argb | 0xFF000000;
    if (alpha == 0)
        return 0;
    uint32_t kept = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t premultiplied = ((argb >> shift & 0xFF) * alpha + 127) / 255;
        kept |= std::min<uint32_t>(255, premultiplied * 255 / alpha) << shift;
    }
    return kept;
}

std::shared_ptr<cScriptBitmap> cScriptBitmap::Clone() const
{
    if (Disposed())
        return nullptr;
    std::shared_ptr<cScriptBitmap> copy = Make(Width(), Height(), IsTransparent, 0, Budget);
    if (copy != nullptr)
        copy->Pixels->Pixels = Pixels->Pixels;
    return copy;
}
