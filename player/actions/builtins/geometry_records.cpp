// flash.geom.Rectangle, ColorTransform and Transform. The reference writes
// Rectangle as a script: plain x, y, width and height that its methods
// combine with the operators of scripts, its members plain and with
// prototypes of their own. ColorTransform keeps its eight numbers as the
// player's state, read and written through properties of its prototype.
// Transform stands for a clip's placement; its properties read undefined
// without one.
#include <cmath>
#include <string>
#include <vector>

#include "player/actions/builtins/geometry_records.h"
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/operations.h"

namespace {

// The parts of a rectangle as a script reads them: this.x and so on.
struct sSides {
    cValue X, Y, Width, Height;
};

sSides SidesOf(const sNativeCall& call, const cValue& rect)
{
    return {ReadMember(call, rect, "x"), ReadMember(call, rect, "y"), ReadMember(call, rect, "width"),
            ReadMember(call, rect, "height")};
}

void SetSide(const sNativeCall& call, const cValue& rect, const char* name, const cValue& value)
{
    if (rect.Is(eValueKind::Object))
        rect.AsObject()->Set(name, value, call.Version);
}

bool Truth(const sNativeCall& call, const cValue& value)
{
    return ToBoolean(value, call.Version);
}

// setEmpty: height, width, y, x all 0, in that order.
void SetEmpty(const sNativeCall& call, const cValue& rect)
{
    for (const char* side : {"height", "width", "y", "x"})
        SetSide(call, rect, side, cValue::Number(0));
}

// width <= 0 || height <= 0, as scripts compare (undefined counts as empty).
bool IsEmpty(const sNativeCall& call, const cValue& rect)
{
    cConverter convert = call.Convert();
    sSides sides = SidesOf(call, rect);
    return !Truth(call, ActionOp::Less2(cValue::Number(0), sides.Width, convert)) ||
           !Truth(call, ActionOp::Less2(cValue::Number(0), sides.Height, convert));
}

// Moves the rectangle by dx and dy, growing it by grow times them on the
// far sides (inflate: -1 and 2; offset: 1 and 0).
void Shift(const sNativeCall& call, const cValue& dx, const cValue& dy, double move, double grow)
{
    cConverter convert = call.Convert();
    sSides sides = SidesOf(call, call.This);
    auto moved = [&](const cValue& side, const cValue& by) {
        return move > 0 ? ActionOp::Add2(side, by, convert) : ActionOp::Subtract(side, by, convert);
    };
    auto grown = [&](const cValue& side, const cValue& by) {
        return ActionOp::Add2(side, ActionOp::Multiply(by, cValue::Number(grow), convert), convert);
    };
    SetSide(call, call.This, "x", moved(sides.X, dx));
    if (grow != 0)
        SetSide(call, call.This, "width", grown(sides.Width, dx));
    SetSide(call, call.This, "y", moved(sides.Y, dy));
    if (grow != 0)
        SetSide(call, call.This, "height", grown(sides.Height, dy));
}

// Whether x, y lies inside: x >= this.x && x < this.x + this.width, and so
// for y.
bool Holds(const sNativeCall& call, const cValue& x, const cValue& y)
{
    cConverter convert = call.Convert();
    sSides sides = SidesOf(call, call.This);
    auto within = [&](const cValue& at, const cValue& start, const cValue& size) {
        return !Truth(call, ActionOp::Less2(at, start, convert)) &&
               Truth(call, ActionOp::Less2(at, ActionOp::Add2(start, size, convert), convert));
    };
    return within(x, sides.X, sides.Width) && within(y, sides.Y, sides.Height);
}

// The intersection (union when joining) of "this" and other as numbers,
// in a new Rectangle made empty first.
cValue Combine(sNativeCall& call, const std::weak_ptr<cObject>& rectangle, const cValue& other, bool joining)
{
    cValue result = ConstructOf(call, rectangle, {});
    cConverter convert = call.Convert();
    sSides mine = SidesOf(call, call.This), theirs = SidesOf(call, other);
    double x1 = convert.Number(mine.X), y1 = convert.Number(mine.Y);
    double x2 = convert.Number(theirs.X), y2 = convert.Number(theirs.Y);
    double right1 = convert.Number(ActionOp::Add2(mine.X, mine.Width, convert));
    double right2 = convert.Number(ActionOp::Add2(theirs.X, theirs.Width, convert));
    double bottom1 = convert.Number(ActionOp::Add2(mine.Y, mine.Height, convert));
    double bottom2 = convert.Number(ActionOp::Add2(theirs.Y, theirs.Height, convert));
    double x = joining ? std::fmin(x1, x2) : std::fmax(x1, x2);
    double y = joining ? std::fmin(y1, y2) : std::fmax(y1, y2);
    double width = (joining ? std::fmax(right1, right2) : std::fmin(right1, right2)) - x;
    double height = (joining ? std::fmax(bottom1, bottom2) : std::fmin(bottom1, bottom2)) - y;
    if (!joining && !(width > 0 && height > 0))
        return result;
    SetSide(call, result, "x", cValue::Number(x));
    SetSide(call, result, "y", cValue::Number(y));
    SetSide(call, result, "width", cValue::Number(width));
    SetSide(call, result, "height", cValue::Number(height));
    return result;
}

cValue Clone(sNativeCall& call, const std::weak_ptr<cObject>& rectangle, const cValue& rect)
{
    sSides sides = SidesOf(call, rect);
    return ConstructOf(call, rectangle, {sides.X, sides.Y, sides.Width, sides.Height});
}

// left and top: the start of a side; setting it keeps the far end where
// it is (size += start - value; start = value).
sMember NearSide(const char* name, const char* start, const char* size)
{
    return Member::Property(
        name, 0, [start](sNativeCall& call) { return ReadMember(call, call.This, start); },
        [start, size](sNativeCall& call) {
            cConverter convert = call.Convert();
            cValue was = ReadMember(call, call.This, size);
            cValue difference = ActionOp::Subtract(ReadMember(call, call.This, start), call.Argument(0), convert);
            SetSide(call, call.This, size, ActionOp::Add2(was, difference, convert));
            SetSide(call, call.This, start, call.Argument(0));
            return cValue();
        });
}

// right and bottom: start + size; setting it changes the size.
sMember FarSide(const char* name, const char* start, const char* size)
{
    return Member::Property(
        name, 0,
        [start, size](sNativeCall& call) {
            return ActionOp::Add2(ReadMember(call, call.This, start), ReadMember(call, call.This, size),
                                  call.Convert());
        },
        [start, size](sNativeCall& call) {
            SetSide(call, call.This, size,
                    ActionOp::Subtract(call.Argument(0), ReadMember(call, call.This, start), call.Convert()));
            return cValue();
        });
}

tMembers RectangleMembers(const std::weak_ptr<cObject>& rectangle, const std::weak_ptr<cObject>& point)
{
    auto add = [](sNativeCall& call, const cValue& a, const cValue& b) {
        return ActionOp::Add2(a, b, call.Convert());
    };
    return {
        Member::ScriptMethod("clone", 0, [rectangle](sNativeCall& call) { return Clone(call, rectangle, call.This); }),
        Member::ScriptMethod("setEmpty", 0, [](sNativeCall& call) {
            SetEmpty(call, call.This);
            return cValue();
        }),
        Member::ScriptMethod("isEmpty", 0,
                             [](sNativeCall& call) { return cValue::Boolean(IsEmpty(call, call.This)); }),
        NearSide("left", "x", "width"),
        FarSide("right", "x", "width"),
        NearSide("top", "y", "height"),
        FarSide("bottom", "y", "height"),
        Member::Property("topLeft", 0,
                         [point](sNativeCall& call) {
                             sSides sides = SidesOf(call, call.This);
                             return ConstructOf(call, point, {sides.X, sides.Y});
                         }),
        Member::Property("bottomRight", 0,
                         [point, add](sNativeCall& call) {
                             sSides sides = SidesOf(call, call.This);
                             return ConstructOf(call, point, {add(call, sides.X, sides.Width), add(call, sides.Y, sides.Height)});
                         }),
        Member::Property("size", 0,
                         [point](sNativeCall& call) {
                             sSides sides = SidesOf(call, call.This);
                             return ConstructOf(call, point, {sides.Width, sides.Height});
                         },
                         [](sNativeCall& call) {
                             SetSide(call, call.This, "width", ReadMember(call, call.Argument(0), "x"));
                             SetSide(call, call.This, "height", ReadMember(call, call.Argument(0), "y"));
                             return cValue();
                         }),
        Member::ScriptMethod("inflate", 0, [](sNativeCall& call) {
            Shift(call, call.Argument(0), call.Argument(1), -1, 2);
            return cValue();
        }),
        Member::ScriptMethod("inflatePoint", 0, [](sNativeCall& call) {
            cValue at = call.Argument(0);
            Shift(call, ReadMember(call, at, "x"), ReadMember(call, at, "y"), -1, 2);
            return cValue();
        }),
        Member::ScriptMethod("offset", 0, [](sNativeCall& call) {
            Shift(call, call.Argument(0), call.Argument(1), 1, 0);
            return cValue();
        }),
        Member::ScriptMethod("offsetPoint", 0, [](sNativeCall& call) {
            cValue at = call.Argument(0);
            Shift(call, ReadMember(call, at, "x"), ReadMember(call, at, "y"), 1, 0);
            return cValue();
        }),
        Member::ScriptMethod("contains", 0, [](sNativeCall& call) {
            return cValue::Boolean(Holds(call, call.Argument(0), call.Argument(1)));
        }),
        Member::ScriptMethod("containsPoint", 0, [](sNativeCall& call) {
            cValue at = call.Argument(0);
            return cValue::Boolean(Holds(call, ReadMember(call, at, "x"), ReadMember(call, at, "y")));
        }),
        Member::ScriptMethod("containsRectangle", 0, [](sNativeCall& call) {
            cConverter convert = call.Convert();
            sSides other = SidesOf(call, call.Argument(0)), mine = SidesOf(call, call.This);
            double x = convert.Number(other.X), y = convert.Number(other.Y);
            double right = convert.Number(ActionOp::Add2(other.X, other.Width, convert));
            double bottom = convert.Number(ActionOp::Add2(other.Y, other.Height, convert));
            double left = convert.Number(mine.X), top = convert.Number(mine.Y);
            double myRight = convert.Number(ActionOp::Add2(mine.X, mine.Width, convert));
            double myBottom = convert.Number(ActionOp::Add2(mine.Y, mine.Height, convert));
            return cValue::Boolean(x >= left && x < myRight && y >= top && y < myBottom && right > left &&
                                   right <= myRight && bottom > top && bottom <= myBottom);
        }),
        Member::ScriptMethod("intersection", 0, [rectangle](sNativeCall& call) {
            if (IsEmpty(call, call.This) || IsEmpty(call, call.Argument(0)))
                return ConstructOf(call, rectangle, {});
            return Combine(call, rectangle, call.Argument(0), false);
        }),
        Member::ScriptMethod("intersects", 0, [rectangle](sNativeCall& call) {
            if (IsEmpty(call, call.This) || IsEmpty(call, call.Argument(0)))
                return cValue::Boolean(false);
            return cValue::Boolean(!IsEmpty(call, Combine(call, rectangle, call.Argument(0), false)));
        }),
        Member::ScriptMethod("union", 0, [rectangle](sNativeCall& call) {
            if (IsEmpty(call, call.This))
                return Clone(call, rectangle, call.Argument(0));
            if (IsEmpty(call, call.Argument(0)))
                return Clone(call, rectangle, call.This);
            return Combine(call, rectangle, call.Argument(0), true);
        }),
        Member::ScriptMethod("equals", 0, [rectangle](sNativeCall& call) {
            cValue other = call.Argument(0);
            tObjectRef made = rectangle.lock();
            cValue prototype = made != nullptr ? made->Get("prototype", call.Version) : cValue();
            bool instance = false;
            for (tObjectRef above = other.Is(eValueKind::Object) ? other.AsObject()->Prototype() : nullptr;
                 above != nullptr && !instance; above = above->Prototype())
                instance = prototype.Is(eValueKind::Object) && above == prototype.AsObject();
            if (!instance)
                return cValue::Boolean(false);
            cConverter convert = call.Convert();
            for (const char* side : {"x", "y", "width", "height"}) {
                if (!Truth(call, ActionOp::Equals2(ReadMember(call, other, side), ReadMember(call, call.This, side),
                                                   convert)))
                    return cValue::Boolean(false);
            }
            return cValue::Boolean(true);
        }),
        Member::ScriptMethod("toString", 0, [](sNativeCall& call) {
            sSides sides = SidesOf(call, call.This);
            return cValue::String("(x=" + ScriptText(call, sides.X) + ", y=" + ScriptText(call, sides.Y) +
                                  ", w=" + ScriptText(call, sides.Width) + ", h=" + ScriptText(call, sides.Height) +
                                  ")");
        }),
    };
}

void AddRectangle(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(geometry, "Rectangle", [](sNativeCall& call) {
        if (call.Arguments.empty()) {
            SetEmpty(call, call.This);
            return cValue();
        }
        const char* sides[] = {"x", "y", "width", "height"};
        for (size_t i = 0; i < 4; ++i)
            SetSide(call, call.This, sides[i], call.Argument(i));
        return cValue();
    }, prototype);
    std::weak_ptr<cObject> rectangle = geometry.Get("Rectangle", builtins.Version).AsObject();
    cValue pointClass = geometry.Get("Point", builtins.Version);
    std::weak_ptr<cObject> point = pointClass.Is(eValueKind::Object) ? pointClass.AsObject() : nullptr;
    builtins.Declare(*prototype, RectangleMembers(rectangle, point));
}

const char* const ColorParts[] = {"redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
                                  "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

tNativeFunction ReadPart(size_t part)
{
    return [part](sNativeCall& call) {
        cColorTransformHost* host = HostOf<cColorTransformHost>(call.This);
        return host != nullptr ? host->Parts[part] : cValue();
    };
}

// What a part keeps of a value: movies before version 8 have the value
// itself, later ones its number.
cValue PartOf(const sNativeCall& call, const cValue& value)
{
    return call.Version >= 8 ? cValue::Number(call.Convert().Number(value)) : value;
}

tNativeFunction WritePart(size_t part)
{
    return [part](sNativeCall& call) {
        if (cColorTransformHost* host = HostOf<cColorTransformHost>(call.This))
            host->Parts[part] = PartOf(call, call.Argument(0));
        return cValue();
    };
}

// The offsets as one colour 0xRRGGBB; setting it clears the multipliers.
cValue ReadRgb(sNativeCall& call)
{
    cColorTransformHost* host = HostOf<cColorTransformHost>(call.This);
    if (host == nullptr)
        return cValue();
    uint32_t rgb = 0;
    for (size_t i = 4; i < 7; ++i)
        rgb = rgb << 8 | (call.Convert().Uint32(host->Parts[i]) & 0xFF);
    return cValue::Number(rgb);
}

cValue WriteRgb(sNativeCall& call)
{
    cColorTransformHost* host = HostOf<cColorTransformHost>(call.This);
    if (host == nullptr)
        return cValue();
    uint32_t rgb = call.Convert().Uint32(call.Argument(0));
    for (size_t i = 0; i < 3; ++i) {
        host->Parts[i] = cValue::Number(0);
        host->Parts[4 + i] = cValue::Number((rgb >> (16 - 8 * i)) & 0xFF);
    }
    return cValue();
}

// concat(other): this transform, then other's on top.
cValue Concat(sNativeCall& call)
{
    cColorTransformHost* host = HostOf<cColorTransformHost>(call.This);
    const cColorTransformHost* other = HostOf<cColorTransformHost>(call.Argument(0));
    if (host == nullptr || other == nullptr)
        return cValue();
    cConverter convert = call.Convert();
    for (size_t i = 0; i < 4; ++i) {
        double multiplier = convert.Number(host->Parts[i]);
        host->Parts[4 + i] = cValue::Number(convert.Number(host->Parts[4 + i]) +
                                            multiplier * convert.Number(other->Parts[4 + i]));
        host->Parts[i] = cValue::Number(multiplier * convert.Number(other->Parts[i]));
    }
    return cValue();
}

void AddColorTransform(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(geometry, "ColorTransform", [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        auto host = std::make_shared<cColorTransformHost>();
        for (size_t i = 0; i < call.Arguments.size() && i < 8; ++i)
            host->Parts[i] = PartOf(call, call.Arguments[i]);
        call.This.AsObject()->Host = host;
        return cValue();
    }, prototype);
    tMembers members;
    for (size_t i = 0; i < 8; ++i)
        members.push_back(Member::Property(ColorParts[i], 0, ReadPart(i), WritePart(i)));
    members.push_back(Member::Property("rgb", 0, ReadRgb, WriteRgb));
    members.push_back(Member::Method("concat", 0, Concat));
    members.push_back(Member::ScriptMethod("toString", 0, [](sNativeCall& call) {
        std::string text = "(";
        for (const char* part : ColorParts) {
            if (text.size() > 1)
                text += ", ";
            text += std::string(part) + "=" + ScriptText(call, ReadMember(call, call.This, part));
        }
        return cValue::String(text + ")");
    }));
    builtins.Declare(*prototype, members);
}

// Without a clip every part reads undefined.
void AddTransform(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(geometry, "Transform", [](sNativeCall&) { return cValue(); }, prototype);
    tMembers members;
    for (const char* part : {"colorTransform", "concatenatedColorTransform", "concatenatedMatrix", "matrix",
                             "pixelBounds"})
        members.push_back(Member::Property(part, 0, [](sNativeCall&) { return cValue(); },
                                           [](sNativeCall&) { return cValue(); }));
    builtins.Declare(*prototype, members);
}

}  // namespace

cColorTransformHost::cColorTransformHost()
{
    for (size_t i = 0; i < 8; ++i)
        Parts[i] = cValue::Number(i < 4 ? 1 : 0);
}

void AddGeometryRecords(const sBuiltins& builtins)
{
    cObject& geometry = builtins.Package({"flash", "geom"});
    AddRectangle(builtins, geometry);
    AddColorTransform(builtins, geometry);
    AddTransform(builtins, geometry);
}
