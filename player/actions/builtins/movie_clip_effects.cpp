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

// Where the accessors go, with what their functions inherit.
struct sAccessorPlace {
    cObject& Prototype;
    tObjectRef FunctionPrototype;
    int Version;
};

void Accessors(const sAccessorPlace& place, const char* name, tNativeFunction getter, tNativeFunction setter)
{
    tObjectRef get = MakeNativeFunction(std::move(getter)), set = MakeNativeFunction(std::move(setter));
    get->SetPrototype(place.FunctionPrototype);
    set->SetPrototype(place.FunctionPrototype);
    place.Prototype.SetAccessors(name, cValue::Object(get), cValue::Object(set), place.Version);
}

void AddFilters(const sAccessorPlace& place, const tObjectRef& globals)
{
    std::weak_ptr<cObject> weakGlobals = globals;
    cArrayMaker arrays(PrototypeOf(*globals, "Array", place.Version));
    Accessors(place, "filters", [weakGlobals, arrays](sNativeCall& call) {
        sDisplayObject* placement = ThisPlacement(call);
        tObjectRef globals = weakGlobals.lock();
        if (placement == nullptr || globals == nullptr)
            return cValue();
        std::vector<cValue> filters;
        for (const sFilter& filter : placement->Filters)
            filters.push_back(MakeFilterObject(filter, *globals, arrays, call.Version));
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
            if (const cFilterHost* host = HostOf<cFilterHost>(element))
                placement->Filters.push_back(host->Filter);
        }
        return cValue();
    });
}

void AddBlendMode(const sAccessorPlace& place)
{
    Accessors(place, "blendMode", [](sNativeCall& call) {
        sDisplayObject* placement = ThisPlacement(call);
        return placement != nullptr ? cValue::String(BlendModeName(placement->BlendMode)) : cValue();
    }, [](sNativeCall& call) {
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
        if (BlendModeNamed(ToString(value, call.Version), mode))
            placement->BlendMode = mode;
        return cValue();
    });
}

void AddCacheAsBitmap(const sAccessorPlace& place)
{
    Accessors(place, "cacheAsBitmap", [](sNativeCall& call) {
        sDisplayObject* placement = ThisPlacement(call);
        return placement != nullptr ? cValue::Boolean(placement->CacheAsBitmap) : cValue();
    }, [](sNativeCall& call) {
        if (sDisplayObject* placement = ThisPlacement(call))
            placement->CacheAsBitmap = ToBoolean(call.Argument(0), call.Version);
        return cValue();
    });
}

void AddAttachBitmap(const sAccessorPlace& place)
{
    tObjectRef attach = MakeNativeFunction([](sNativeCall& call) {
        cMovieClip* clip = ThisClip(call);
        cBitmapDataHost* host = HostOf<cBitmapDataHost>(call.Argument(0));
        int depth;
        if (clip != nullptr && host != nullptr && host->Bitmap != nullptr &&
            DisplayDepthOf(call.Argument(1), call.Version, depth))
            clip->InsertBitmap(depth, host->Bitmap, ToBoolean(call.Argument(3), call.Version));
        return cValue();
    });
    attach->SetPrototype(place.FunctionPrototype);
    place.Prototype.Define("attachBitmap", cValue::Object(attach), PropertyFlag::DontEnum, place.Version);
}

}  // namespace

void AddClipEffectProperties(cObject& prototype, const tObjectRef& globals, int version)
{
    if (version < 8)
        return;
    sAccessorPlace place{prototype, PrototypeOf(*globals, "Function", version), version};
    AddFilters(place, globals);
    AddBlendMode(place);
    AddCacheAsBitmap(place);
    AddAttachBitmap(place);
}
