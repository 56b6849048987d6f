// What version 8 movies set on their clips to change how they are drawn:
// filters (a list of filter objects, read back as copies), blendMode (read
// as a name, set by name or number) and cacheAsBitmap; and
// attachBitmap(bitmap, depth, pixelSnapping, smoothing), which shows a
// BitmapData in the clip.
#include <utility>
#include <vector>

#include "player/actions/builtins/filter_objects.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/script_bitmap_class.h"
#include "player/actions/conversions.h"
#include "player/timeline/movie_clip.h"

namespace {

// The placement of the clip a method was called on, or null.
sDisplayObject* ThisPlacement(const sNativeCall& call)
{
    cMovieClip* clip = ThisClip(call);
    return clip != nullptr ? clip->Placement() : nullptr;
}

// The getter and setter of filters: the globals name the classes of the
// filter objects read.
sMember FiltersProperty(uint16_t flags, const std::weak_ptr<cObject>& globals, const cArrayMaker& arrays)
{
    return Member::Property("filters", flags, [globals, arrays](sNativeCall& call) {
        sDisplayObject* placement = ThisPlacement(call);
        tObjectRef global = globals.lock();
        if (placement == nullptr || global == nullptr)
            return cValue();
        std::vector<cValue> filters;
        for (const sFilter& filter : placement->Filters)
            filters.push_back(MakeFilterObject(filter, *global, arrays, call.Version));
        return cValue::Object(arrays.Make(filters));
    }, [](sNativeCall& call) {
        sDisplayObject* placement = ThisPlacement(call);
        if (placement == nullptr)
            return cValue();
        placement->Filters.clear();
        cValue list = call.Argument(0);
        if (!list.Is(eValueKind::Object))
            return cValue();
        for (const auto& [index, element] : list.AsObject()->Elements()) {
            if (const cFilterHost* host = HostOf<cFilterHost>(element.Value))
                placement->Filters.push_back(host->Filter);
        }
        return cValue();
    });
}

cValue BlendMode(sNativeCall& call)
{
    sDisplayObject* placement = ThisPlacement(call);
    return placement != nullptr ? cValue::String(BlendModeName(placement->BlendMode)) : cValue();
}

cValue SetBlendMode(sNativeCall& call)
{
    sDisplayObject* placement = ThisPlacement(call);
    cValue value = call.Argument(0);
    if (placement == nullptr)
        return cValue();
    if (value.Is(eValueKind::Number)) {
        double number = value.AsNumber();
        if (number >= 1 && number <= static_cast<double>(eBlendMode::HardLight))
            placement->BlendMode = BlendModeOf(static_cast<unsigned>(number));
        return cValue();
    }
    eBlendMode mode;
    if (BlendModeNamed(call.Convert().Text(value), mode))
        placement->BlendMode = mode;
    return cValue();
}

cValue CacheAsBitmap(sNativeCall& call)
{
    sDisplayObject* placement = ThisPlacement(call);
    return placement != nullptr ? cValue::Boolean(placement->CacheAsBitmap) : cValue();
}

cValue SetCacheAsBitmap(sNativeCall& call)
{
    if (sDisplayObject* placement = ThisPlacement(call))
        placement->CacheAsBitmap = ToBoolean(call.Argument(0), call.Version);
    return cValue();
}

cValue AttachBitmap(sNativeCall& call)
{
    cMovieClip* clip = ThisClip(call);
    cBitmapDataHost* host = HostOf<cBitmapDataHost>(call.Argument(0));
    int depth;
    if (clip != nullptr && host != nullptr && host->Bitmap != nullptr &&
        DisplayDepthOf(call.Argument(1), call.Version, depth))
        clip->InsertBitmap(depth, host->Bitmap, ToBoolean(call.Argument(3), call.Version));
    return cValue();
}

}  // namespace

tMembers ClipEffectMembers(const sBuiltins& builtins, const std::weak_ptr<cObject>& globals)
{
    constexpr uint16_t From8 = Member::HiddenPermanent | Member::From8;
    return {
        Member::Property("cacheAsBitmap", From8, CacheAsBitmap, SetCacheAsBitmap),
        FiltersProperty(From8, globals, cArrayMaker(builtins.ArrayPrototype)),
        Member::Property("blendMode", From8, BlendMode, SetBlendMode),
        Member::Method("attachBitmap", From8, AttachBitmap),
    };
}
