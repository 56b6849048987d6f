// flash.display.BitmapData. Sizes, positions and rectangles are read as
// whole pixels; areas are cut to the bitmaps. A disposed bitmap's
// properties and methods give -1, and so does reading a pixel without
// both coordinates; setting one without its colour changes nothing. The painting itself is the functional
// core's (bitmap_painting.h); here arguments are read and work counted.
#include "player/actions/builtins/script_bitmap_class.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "player/actions/builtins/filter_objects.h"
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/bitmaps/bitmap_comparing.h"
#include "player/bitmaps/bitmap_painting.h"
#include "player/render/shape_library.h"
#include "player/timeline/movie_clip.h"

namespace {

// Pixels a native may touch for one action of its work.
constexpr uint64_t PixelsPerAction = 64;

int Whole(const sNativeCall& call, const cValue& value)
{
    constexpr int Limit = 1000000000;
    return ClampToInteger<int>(call.Convert().Number(value), -Limit, Limit);
}

cValue Member(const cValue& object, const char* name, int version)
{
    return object.Is(eValueKind::Object) ? object.AsObject()->Get(name, version) : cValue();
}

sPixelRect RectOf(const sNativeCall& call, const cValue& rect)
{
    return {Whole(call, Member(rect, "x", call.Version)), Whole(call, Member(rect, "y", call.Version)),
            Whole(call, Member(rect, "width", call.Version)), Whole(call, Member(rect, "height", call.Version))};
}

void PointOf(const sNativeCall& call, const cValue& point, int& x, int& y)
{
    x = Whole(call, Member(point, "x", call.Version));
    y = Whole(call, Member(point, "y", call.Version));
}

sColorMix MixOf(const sNativeCall& call, const cValue& transform)
{
    static const char* const Multipliers[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier"};
    static const char* const Offsets[] = {"redOffset", "greenOffset", "blueOffset", "alphaOffset"};
    sColorMix mix;
    for (int i = 0; i < 4; ++i) {
        double multiply = call.Convert().Number(ReadMember(call, transform, Multipliers[i]));
        double add = call.Convert().Number(ReadMember(call, transform, Offsets[i]));
        mix.Multiply[i] = std::isfinite(multiply) ? multiply : 1;
        mix.Add[i] = std::isfinite(add) ? add : 0;
    }
    return mix;
}

uint32_t Color(const sNativeCall& call, size_t index)
{
    return ToUint32(call.Argument(index), call.Version);
}

bool Flag(const sNativeCall& call, size_t index, bool otherwise)
{
    cValue value = call.Argument(index);
    return value.Is(eValueKind::Undefined) ? otherwise : ToBoolean(value, call.Version);
}

int WholeOr(const sNativeCall& call, size_t index, int otherwise)
{
    return call.Argument(index).Is(eValueKind::Undefined) ? otherwise : Whole(call, call.Argument(index));
}

uint64_t Area(const cScriptBitmap& bitmap)
{
    return static_cast<uint64_t>(bitmap.Width()) * bitmap.Height();
}

// A method of "this" bitmap: -1 when it has none or it is disposed.
template <typename tMethod>
tNativeFunction OnBitmap(tMethod method)
{
    return [method](sNativeCall& call) {
        cScriptBitmap* bitmap = BitmapOf(call.This);
        if (bitmap == nullptr)
            return cValue::Number(-1);
        return method(call, *bitmap);
    };
}

bool ThresholdTest(const std::string& name, eThresholdTest& test)
{
    static const struct {
        const char* Name;
        eThresholdTest Test;
    } tests[] = {{"<", eThresholdTest::Less},     {"<=", eThresholdTest::LessOrEqual},
                 {">", eThresholdTest::Greater},  {">=", eThresholdTest::GreaterOrEqual},
                 {"==", eThresholdTest::Equal},   {"!=", eThresholdTest::NotEqual}};
    for (const auto& entry : tests) {
        if (name == entry.Name) {
            test = entry.Test;
            return true;
        }
    }
    return false;
}

void AddPixelMethods(tMembers& members)
{
    // getPixel reads 0xRRGGBB, getPixel32 0xAARRGGBB as a signed number.
    auto getter = [](bool withAlpha) {
        return OnBitmap([withAlpha](sNativeCall& call, cScriptBitmap& bitmap) {
            if (call.Arguments.size() < 2)
                return cValue::Number(-1);
            int x = Whole(call, call.Argument(0)), y = Whole(call, call.Argument(1));
            if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
                return cValue::Number(0);
            uint32_t argb = bitmap.Read().Pixels[static_cast<size_t>(y) * bitmap.Width() + x];
            return cValue::Number(withAlpha ? static_cast<int32_t>(argb) : static_cast<int32_t>(argb & 0xFFFFFF));
        });
    };
    members.push_back(Member::Method("getPixel", Member::HiddenPermanent, getter(false)));
    members.push_back(Member::Method("getPixel32", Member::HiddenPermanent, getter(true)));
    auto setter = [](bool withAlpha) {
        return OnBitmap([withAlpha](sNativeCall& call, cScriptBitmap& bitmap) {
            int x = Whole(call, call.Argument(0)), y = Whole(call, call.Argument(1));
            if (call.Arguments.size() < 3 || x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
                return cValue();
            uint32_t& pixel = bitmap.Edit().Pixels[static_cast<size_t>(y) * bitmap.Width() + x];
            uint32_t color = Color(call, 2);
            pixel = bitmap.Kept(withAlpha ? color : (pixel & 0xFF000000) | (color & 0xFFFFFF));
            return cValue();
        });
    };
    members.push_back(Member::Method("setPixel", Member::HiddenPermanent, setter(false)));
    members.push_back(Member::Method("setPixel32", Member::HiddenPermanent, setter(true)));
}

void AddAreaMethods(tMembers& members)
{
    members.push_back(Member::Method("fillRect", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        FillRect(bitmap, RectOf(call, call.Argument(0)), Color(call, 1));
        call.Work += Area(bitmap) / PixelsPerAction;
        return cValue();
    })));
    members.push_back(Member::Method("copyPixels", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        cScriptBitmap* source = BitmapOf(call.Argument(0));
        if (source == nullptr)
            return cValue();
        int x, y;
        PointOf(call, call.Argument(2), x, y);
        sAlphaSource alpha;
        alpha.Bitmap = BitmapOf(call.Argument(3));
        PointOf(call, call.Argument(4), alpha.X, alpha.Y);
        CopyPixels(bitmap, *source, RectOf(call, call.Argument(1)), x, y, Flag(call, 5, false), alpha);
        call.Work += Area(*source) / PixelsPerAction;
        return cValue();
    })));
    members.push_back(Member::Method("scroll", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        Scroll(bitmap, Whole(call, call.Argument(0)), Whole(call, call.Argument(1)));
        call.Work += Area(bitmap) / PixelsPerAction;
        return cValue();
    })));
    members.push_back(Member::Method("colorTransform", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        ColorTransform(bitmap, RectOf(call, call.Argument(0)), MixOf(call, call.Argument(1)));
        call.Work += Area(bitmap) / PixelsPerAction;
        return cValue();
    })));
    members.push_back(Member::Method("threshold", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        cScriptBitmap* source = BitmapOf(call.Argument(0));
        eThresholdTest test;
        if (source == nullptr || !ThresholdTest(call.Text(3), test))
            return cValue::Number(0);
        int x, y;
        PointOf(call, call.Argument(2), x, y);
        uint32_t mask = call.Argument(6).Is(eValueKind::Undefined) ? 0xFFFFFFFF : Color(call, 6);
        size_t count = Threshold(bitmap, *source, RectOf(call, call.Argument(1)), x, y, test, Color(call, 4),
                                 Color(call, 5), mask, Flag(call, 7, false));
        call.Work += Area(*source) / PixelsPerAction;
        return cValue::Number(static_cast<double>(count));
    })));
    members.push_back(Member::Method("applyFilter", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        cScriptBitmap* source = BitmapOf(call.Argument(0));
        const cFilterHost* filter = HostOf<cFilterHost>(call.Argument(3));
        if (source == nullptr || filter == nullptr)
            return cValue::Number(-1);
        int x, y;
        PointOf(call, call.Argument(2), x, y);
        ApplyBitmapFilter(bitmap, *source, RectOf(call, call.Argument(1)), x, y, filter->Filter);
        call.Work += Area(*source) * static_cast<uint64_t>(std::max(filter->Filter.Passes, 1)) / PixelsPerAction;
        return cValue::Number(0);
    })));
}

// A Matrix object's transform (pixels); identity for other values.
sAffine AffineOf(const sNativeCall& call, const cValue& matrix)
{
    sAffine affine;
    if (!matrix.Is(eValueKind::Object))
        return affine;
    double* parts[] = {&affine.A, &affine.B, &affine.C, &affine.D, &affine.Tx, &affine.Ty};
    const char* names[] = {"a", "b", "c", "d", "tx", "ty"};
    for (size_t i = 0; i < 6; ++i) {
        double value = call.Convert().Number(Member(matrix, names[i], call.Version));
        if (std::isfinite(value))
            *parts[i] = value;
    }
    return affine;
}

// draw(source, matrix, colorTransform, blendMode, clipRect): a clip
// (without its own placement) or a bitmap drawn over the bitmap's pixels,
// through the matrix and the colour transform (the blend mode is passed
// over), changing only the pixels inside clipRect when there is one (in
// the bitmap's pixels, not moved by the matrix).
void AddDrawMethod(tMembers& members)
{
    members.push_back(Member::Method("draw", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        cValue source = call.Argument(0);
        cMovieClip* clip = source.Is(eValueKind::Object) ? source.AsObject()->Clip : nullptr;
        cScriptBitmap* picture = BitmapOf(source);
        const cMovieClip* owner = clip != nullptr ? clip : call.Target;
        if ((clip == nullptr && picture == nullptr) || owner == nullptr)
            return cValue();
        sColorMix mix = call.Argument(2).Is(eValueKind::Object) ? MixOf(call, call.Argument(2)) : sColorMix();
        cShapeLibrary shapes(owner->Movie());
        tDrawList list;
        if (clip != nullptr) {
            list = BuildClipDrawList(*clip, shapes, sAffine(), mix);
        } else if (const sDrawnShape* shape = shapes.FindBitmap(picture->Shown(), false)) {
            list.push_back({eDrawKind::Shape, shape, sAffine(), mix, nullptr});
        }
        sPixelRect area;
        bool clipped = call.Argument(4).Is(eValueKind::Object);
        if (clipped)
            area = RectOf(call, call.Argument(4));
        DrawOnBitmap(bitmap, list, AffineOf(call, call.Argument(1)), clipped ? &area : nullptr);
        call.Work += Area(bitmap) / PixelsPerAction + list.size();
        return cValue();
    })));
}

void AddNoiseMethods(tMembers& members)
{
    members.push_back(Member::Method("noise", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        Noise(bitmap, Whole(call, call.Argument(0)), WholeOr(call, 1, 0), WholeOr(call, 2, 255),
              static_cast<unsigned>(WholeOr(call, 3, 7)), Flag(call, 4, false));
        call.Work += Area(bitmap) / PixelsPerAction;
        return cValue();
    })));
    members.push_back(Member::Method("perlinNoise", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        sPerlinNoise noise;
        noise.BaseX = call.Number(0);
        noise.BaseY = call.Number(1);
        noise.Octaves = Whole(call, call.Argument(2));
        noise.Seed = Whole(call, call.Argument(3));
        noise.Stitch = Flag(call, 4, false);
        noise.Fractal = Flag(call, 5, false);
        noise.Channels = static_cast<unsigned>(WholeOr(call, 6, 7));
        noise.Grey = Flag(call, 7, false);
        cValue offsets = call.Argument(8);
        for (int i = 0; i < 16 && offsets.Is(eValueKind::Object); ++i) {
            const cValue* offset = offsets.AsObject()->Element(i);
            if (offset == nullptr)
                continue;
            noise.OffsetX[i] = call.Convert().Number(Member(*offset, "x", call.Version));
            noise.OffsetY[i] = call.Convert().Number(Member(*offset, "y", call.Version));
        }
        call.Work += PerlinNoise(bitmap, noise) / PixelsPerAction;
        return cValue();
    })));
}

// Whether value is an object with own x and y, read into x and y.
bool OwnPoint(const sNativeCall& call, const cValue& value, int& x, int& y)
{
    if (!value.Is(eValueKind::Object) || !value.AsObject()->Has("x", call.Version) ||
        !value.AsObject()->Has("y", call.Version))
        return false;
    PointOf(call, value, x, y);
    return true;
}

int AlphaLimit(const sNativeCall& call, size_t index)
{
    return std::clamp(Whole(call, call.Argument(index)), 0, 255);
}

// compare(other): -1 without other, -2 when other is no bitmap (or a
// disposed one), -3 and -4 for other widths and heights, 0 when every
// pixel is the same, else a new transparent bitmap of the differences.
// hitTest(firstPoint, firstAlpha, other, secondPoint, secondAlpha): with
// the bitmap's top left corner at firstPoint, whether a pixel of at least
// firstAlpha lies on other's point, in other's rectangle, or on a pixel
// of at least secondAlpha of other's bitmap at secondPoint (0, 0 when it
// is left out); -1 with fewer than three arguments, -2 when firstPoint is
// no point, -3 when other is none of these or a disposed bitmap, -4 when
// secondPoint is given but no point.
void AddCompareMethods(tMembers& members, const std::shared_ptr<cPixelBudget>& budget)
{
    members.push_back(Member::Method("compare", Member::HiddenPermanent,
                                     OnBitmap([budget](sNativeCall& call, cScriptBitmap& bitmap) {
        if (call.Arguments.empty())
            return cValue::Number(-1);
        cScriptBitmap* other = BitmapOf(call.Argument(0));
        if (other == nullptr)
            return cValue::Number(-2);
        if (other->Width() != bitmap.Width())
            return cValue::Number(-3);
        if (other->Height() != bitmap.Height())
            return cValue::Number(-4);
        call.Work += Area(bitmap) / PixelsPerAction;
        if (bitmap.Read().Pixels == other->Read().Pixels)
            return cValue::Number(0);
        std::shared_ptr<cScriptBitmap> differences =
            cScriptBitmap::Make(bitmap.Width(), bitmap.Height(), true, 0, budget);
        if (differences == nullptr)
            return cValue();
        Differences(bitmap, *other, *differences);
        auto object = std::make_shared<cObject>(eObjectKind::Object, call.This.AsObject()->Prototype());
        object->Host = std::make_shared<cBitmapDataHost>(std::move(differences));
        return cValue::Object(object);
    })));
    members.push_back(Member::Method("hitTest", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        sPlacedBitmap first{&bitmap, 0, 0, AlphaLimit(call, 1)};
        if (call.Arguments.size() < 3)
            return cValue::Number(-1);
        if (!OwnPoint(call, call.Argument(0), first.X, first.Y))
            return cValue::Number(-2);
        cValue other = call.Argument(2);
        call.Work += Area(bitmap) / PixelsPerAction;
        if (HostOf<cBitmapDataHost>(other) != nullptr) {
            sPlacedBitmap second{BitmapOf(other), 0, 0, AlphaLimit(call, 4)};
            if (second.Bitmap == nullptr)
                return cValue::Number(-3);
            if (!OwnPoint(call, call.Argument(3), second.X, second.Y) && call.Arguments.size() > 3)
                return cValue::Number(-4);
            return cValue::Boolean(HitsBitmap(first, second));
        }
        sPixelRect area{0, 0, 1, 1};
        if (!OwnPoint(call, other, area.X, area.Y))
            return cValue::Number(-3);
        const cObject& shape = *other.AsObject();
        bool sized = shape.Has("width", call.Version), tall = shape.Has("height", call.Version);
        if (sized != tall)
            return cValue::Number(-3);
        if (sized)
            area = RectOf(call, other);
        area.X -= first.X;
        area.Y -= first.Y;
        return cValue::Boolean(HitsArea(bitmap, first.Alpha, area));
    })));
}

// BitmapData.loadBitmap(name): a new bitmap of the movie's bitmap exported
// under name; undefined when there is none or it cannot be read.
sMember LoadBitmap(const std::shared_ptr<cPixelBudget>& budget)
{
    return Member::Method("loadBitmap", Member::HiddenPermanent, [budget](sNativeCall& call) {
        if (call.Target == nullptr || !call.This.Is(eValueKind::Object))
            return cValue();
        const cMovieDefinition& movie = call.Target->Movie();
        const sBitmapDefinition* definition =
            movie.Characters.Find<sBitmapDefinition>(call.Target->Shared().Exported(call.Text(0)),
                                                     call.Target->Shared().MovieFrame);
        sMovieBitmap read;
        uint16_t id = 0;
        const uint64_t largest = static_cast<uint64_t>(MaxScriptBitmapSide) * MaxScriptBitmapSide;
        if (definition == nullptr || !ReadBitmap(definition->TagCode, definition->Data, definition->Length,
                                                 movie.Characters.JpegTables(), id, read, largest))
            return cValue();
        std::shared_ptr<cScriptBitmap> bitmap = cScriptBitmap::Make(static_cast<int>(read.Width),
                                                                    static_cast<int>(read.Height), true, 0, budget);
        if (bitmap == nullptr)
            return cValue();
        sMovieBitmap& pixels = bitmap->Edit();
        for (size_t i = 0; i < read.Pixels.size() && i < pixels.Pixels.size(); ++i)
            pixels.Pixels[i] = bitmap->Kept(read.Pixels[i]);
        call.Work += pixels.Pixels.size() / PixelsPerAction;
        cValue prototype = call.This.AsObject()->Get("prototype", call.Version);
        auto object = std::make_shared<cObject>(eObjectKind::Object,
                                                prototype.Is(eValueKind::Object) ? prototype.AsObject() : nullptr);
        object->Host = std::make_shared<cBitmapDataHost>(std::move(bitmap));
        return cValue::Object(object);
    });
}

// The class flash.geom.Rectangle names now, as the newest movies see it.
cValue RectangleClass(const cObject& globals)
{
    constexpr int Newest = 10;
    cValue found = globals.Get("flash", Newest);
    for (const char* name : {"geom", "Rectangle"})
        found = found.Is(eValueKind::Object) ? found.AsObject()->Get(name, Newest) : cValue();
    return found;
}

// The bitmap's size; width, height and transparent read it, rectangle
// makes a new Rectangle of it (-1 when there is no such class).
tMembers Getters(const cObject& globals)
{
    const cObject* everything = &globals;
    return {
        Member::Property("width", Member::HiddenPermanent, OnBitmap([](sNativeCall&, cScriptBitmap& bitmap) {
            return cValue::Number(bitmap.Width());
        })),
        Member::Property("height", Member::HiddenPermanent, OnBitmap([](sNativeCall&, cScriptBitmap& bitmap) {
            return cValue::Number(bitmap.Height());
        })),
        Member::Property("transparent", Member::HiddenPermanent, OnBitmap([](sNativeCall&, cScriptBitmap& bitmap) {
            return cValue::Boolean(bitmap.Transparent());
        })),
        Member::Property("rectangle", Member::HiddenPermanent,
                         OnBitmap([everything](sNativeCall& call, cScriptBitmap& bitmap) {
                             cValue result, constructor = RectangleClass(*everything);
                             std::vector<cValue> sides = {cValue::Number(0), cValue::Number(0),
                                                          cValue::Number(bitmap.Width()),
                                                          cValue::Number(bitmap.Height())};
                             if (!constructor.Is(eValueKind::Object) || !call.Construct ||
                                 !call.Construct(constructor, sides, result))
                                 return cValue::Number(-1);
                             return result;
                         })),
    };
}

}  // namespace

cScriptBitmap* BitmapOf(const cValue& object)
{
    cBitmapDataHost* host = HostOf<cBitmapDataHost>(object);
    return host != nullptr && host->Bitmap != nullptr && !host->Bitmap->Disposed() ? host->Bitmap.get() : nullptr;
}

void AddBitmapDataObject(const sBuiltins& builtins)
{
    auto budget = std::make_shared<cPixelBudget>();
    tObjectRef prototype = builtins.Prototype();
    cObject& package = builtins.Package({"flash", "display"});
    cObject& constructor = builtins.Constructor(package, "BitmapData", [budget](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        uint32_t fill = call.Argument(3).Is(eValueKind::Undefined) ? 0xFFFFFFFF : Color(call, 3);
        call.This.AsObject()->Host = std::make_shared<cBitmapDataHost>(cScriptBitmap::Make(
            Whole(call, call.Argument(0)), Whole(call, call.Argument(1)), Flag(call, 2, true), fill, budget));
        return cValue();
    }, prototype);
    tMembers members = Getters(builtins.Globals);
    members.push_back(Member::Method("dispose", Member::HiddenPermanent, OnBitmap([](sNativeCall&, cScriptBitmap& bitmap) {
        bitmap.Dispose();
        return cValue();
    })));
    members.push_back(Member::Method("clone", Member::HiddenPermanent, OnBitmap([](sNativeCall& call, cScriptBitmap& bitmap) {
        auto copy = std::make_shared<cObject>(eObjectKind::Object, call.This.AsObject()->Prototype());
        copy->Host = std::make_shared<cBitmapDataHost>(bitmap.Clone());
        return cValue::Object(copy);
    })));
    AddPixelMethods(members);
    AddAreaMethods(members);
    AddNoiseMethods(members);
    AddDrawMethod(members);
    AddCompareMethods(members, budget);
    builtins.Declare(*prototype, members);
    builtins.Declare(constructor, {LoadBitmap(budget)});
}
