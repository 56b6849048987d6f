// flash.filters.DisplacementMapFilter: moves the pixels of what it filters
// by the colours of a map bitmap. Its prototype, an instance of
// BitmapFilter, serves the filter's parts (mapBitmap, mapPoint, componentX,
// componentY, scaleX, scaleY, mode, color, alpha) from the state of each
// filter; the constructor takes them in that order. The player keeps the
// filter as scripts set it; it draws no displacement.
#include <climits>
#include <cmath>
#include <iterator>
#include <memory>

#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/script_bitmap_class.h"
#include "player/actions/builtins/standard_parts.h"

namespace {

struct sDisplacement {
    cValue MapBitmap;  // a BitmapData object, or undefined
    int32_t PointX = 0, PointY = 0;
    int32_t ComponentX = 0, ComponentY = 0;
    double ScaleX = 0, ScaleY = 0;
    const char* Mode = "wrap";
    uint32_t Color = 0;
    double Alpha = 0;
};

class cDisplacementHost : public cHostObject {
public:
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }
    sDisplacement Filter;
};

// A coordinate of the map point: a whole number within 32 bits, where NaN
// (a conversion that threw too) is the lowest.
int32_t Coordinate(double number)
{
    if (std::isnan(number))
        return INT32_MIN;
    return static_cast<int32_t>(std::fmax(INT32_MIN, std::fmin(INT32_MAX, std::trunc(number))));
}

double Clamped(double number, double low, double high)
{
    return std::isnan(number) ? low : std::fmax(low, std::fmin(high, number));
}

// The map point takes an object's own x and y; it is the origin when
// either is missing or the value is no object. Both are converted, and a
// conversion that throws throws once the point is set.
void SetMapPoint(sNativeCall& call, sDisplacement& filter, const cValue& point)
{
    const cObject* object = point.Is(eValueKind::Object) ? point.AsObject().get() : nullptr;
    const cObject::sProperty* x = object != nullptr ? object->FindProperty("x", call.Version) : nullptr;
    const cObject::sProperty* y = object != nullptr ? object->FindProperty("y", call.Version) : nullptr;
    int32_t px = x != nullptr ? Coordinate(call.Convert().Number(x->Value)) : 0;
    int32_t py = y != nullptr ? Coordinate(call.Convert().Number(y->Value)) : 0;
    bool both = x != nullptr && y != nullptr;
    filter.PointX = both ? px : 0;
    filter.PointY = both ? py : 0;
}

const char* ModeOf(const std::string& text)
{
    for (const char* mode : {"clamp", "ignore", "color"}) {
        if (text == mode)
            return mode;
    }
    return "wrap";
}

// The parts in the constructor's order, each read and written on the
// filter "this" stands for.
struct sPart {
    const char* Name;
    cValue (*Read)(sNativeCall& call, const sDisplacement& filter, const std::weak_ptr<cObject>& points);
    void (*Write)(sNativeCall& call, sDisplacement& filter, const cValue& value);
};

const sPart Parts[] = {
    {"mapBitmap", [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return f.MapBitmap; },
     [](sNativeCall&, sDisplacement& f, const cValue& value) {
         if (BitmapOf(value) != nullptr)
             f.MapBitmap = value;
     }},
    {"mapPoint",
     [](sNativeCall& call, const sDisplacement& f, const std::weak_ptr<cObject>& points) {
         return ConstructOf(call, points, {cValue::Number(f.PointX), cValue::Number(f.PointY)});
     },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) { SetMapPoint(call, f, value); }},
    {"componentX",
     [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::Number(f.ComponentX); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) { f.ComponentX = call.Convert().Int32(value); }},
    {"componentY",
     [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::Number(f.ComponentY); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) { f.ComponentY = call.Convert().Int32(value); }},
    {"scaleX", [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::Number(f.ScaleX); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) {
         f.ScaleX = static_cast<float>(Clamped(call.Convert().Number(value), -65535, 65535));
     }},
    {"scaleY", [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::Number(f.ScaleY); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) {
         f.ScaleY = static_cast<float>(Clamped(call.Convert().Number(value), -65535, 65535));
     }},
    {"mode", [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::String(f.Mode); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) { f.Mode = ModeOf(call.Convert().Text(value)); }},
    {"color", [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::Number(f.Color); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) {
         f.Color = call.Convert().Uint32(value) & 0xFFFFFF;
     }},
    // The alpha is kept in 255ths.
    {"alpha",
     [](sNativeCall&, const sDisplacement& f, const std::weak_ptr<cObject>&) { return cValue::Number(f.Alpha / 255); },
     [](sNativeCall& call, sDisplacement& f, const cValue& value) {
         f.Alpha = std::floor(Clamped(call.Convert().Number(value), 0, 1) * 255);
     }},
};

}  // namespace

void AddDisplacementMapFilter(const sBuiltins& builtins)
{
    cObject& package = builtins.Package({"flash", "filters"});
    cValue base = package.Get("BitmapFilter", builtins.Version);
    cValue basePrototype = base.Is(eValueKind::Object) ? base.AsObject()->Get("prototype", builtins.Version) : cValue();
    auto prototype = std::make_shared<cObject>(eObjectKind::Object, basePrototype.AsObject());
    prototype->Define("__constructor__", base, Member::Hidden, builtins.Version);
    tObjectRef constructor = builtins.Function([](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        auto host = std::make_shared<cDisplacementHost>();
        for (size_t i = 0; i < std::size(Parts) && i < call.Arguments.size(); ++i)
            Parts[i].Write(call, host->Filter, call.Arguments[i]);
        cObject& self = *call.This.AsObject();
        self.Host = host;
        // A filter names its class as a plain __constructor__.
        self.Define("__constructor__", self.Get("__constructor__", call.Version), 0, call.Version);
        return cValue();
    });
    constructor->Define("prototype", cValue::Object(prototype), Member::HiddenPermanent, builtins.Version);
    package.Define("DisplacementMapFilter", cValue::Object(constructor), Member::Hidden, builtins.Version);

    cValue point = builtins.Package({"flash", "geom"}).Get("Point", builtins.Version);
    std::weak_ptr<cObject> points = point.Is(eValueKind::Object) ? point.AsObject() : nullptr;
    tMembers members;
    for (const sPart& part : Parts) {
        members.push_back(Member::Property(
            part.Name, 0,
            [&part, points](sNativeCall& call) {
                auto* host = HostOf<cDisplacementHost>(call.This);
                return host != nullptr ? part.Read(call, host->Filter, points) : cValue();
            },
            [&part](sNativeCall& call) {
                if (auto* host = HostOf<cDisplacementHost>(call.This))
                    part.Write(call, host->Filter, call.Argument(0));
                return cValue();
            }));
    }
    builtins.Declare(*prototype, members);
}
