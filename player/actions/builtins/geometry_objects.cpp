// flash.geom.Point and flash.geom.Matrix: plain objects whose numbers are
// ordinary properties (x, y; a, b, c, d, tx, ty), which scripts may set to
// anything; the methods read them as numbers and write numbers back.
#include <cmath>
#include <string>
#include <utility>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"

namespace {

const char* const MatrixParts[] = {"a", "b", "c", "d", "tx", "ty"};

// An affine transform as numbers: x' = a x + c y + tx, y' = b x + d y + ty.
struct sAffineParts {
    double A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;
};

cValue Member(const sNativeCall& call, const cValue& object, const char* name)
{
    return object.Is(eValueKind::Object) ? object.AsObject()->Get(name, call.Version) : cValue();
}

double NumberOf(const sNativeCall& call, const cValue& object, const char* name)
{
    return call.Convert().Number(Member(call, object, name));
}

sAffineParts PartsOf(const sNativeCall& call, const cValue& matrix)
{
    return {NumberOf(call, matrix, "a"),  NumberOf(call, matrix, "b"),  NumberOf(call, matrix, "c"),
            NumberOf(call, matrix, "d"),  NumberOf(call, matrix, "tx"), NumberOf(call, matrix, "ty")};
}

void SetParts(const sNativeCall& call, const sAffineParts& parts)
{
    if (!call.This.Is(eValueKind::Object))
        return;
    const double values[] = {parts.A, parts.B, parts.C, parts.D, parts.Tx, parts.Ty};
    for (size_t i = 0; i < std::size(MatrixParts); ++i)
        call.This.AsObject()->Set(MatrixParts[i], cValue::Number(values[i]), call.Version);
}

// first then second: the transform that applies first, then second.
sAffineParts Then(const sAffineParts& first, const sAffineParts& second)
{
    return {first.A * second.A + first.B * second.C,   first.A * second.B + first.B * second.D,
            first.C * second.A + first.D * second.C,   first.C * second.B + first.D * second.D,
            first.Tx * second.A + first.Ty * second.C + second.Tx,
            first.Tx * second.B + first.Ty * second.D + second.Ty};
}

// A number argument that is 0 when not given.
double Optional(const sNativeCall& call, size_t index)
{
    return call.Argument(index).Is(eValueKind::Undefined) ? 0 : call.Number(index);
}

// "(name=value, …)" of the named properties, as texts.
std::string Listing(const sNativeCall& call, std::initializer_list<const char*> names)
{
    std::string text = "(";
    for (const char* name : names) {
        if (text.size() > 1)
            text += ", ";
        text += std::string(name) + "=" + call.Convert().Text(Member(call, call.This, name));
    }
    return text + ")";
}

// A method acting on the numbers of "this" matrix, which it replaces.
template <typename tChange>
tNativeFunction Changing(tChange change)
{
    return [change](sNativeCall& call) {
        SetParts(call, change(call, PartsOf(call, call.This)));
        return cValue();
    };
}

// A new Point of the class flash.geom.Point now names.
cValue MakePoint(sNativeCall& call, const std::weak_ptr<cObject>& point, double x, double y)
{
    cValue result;
    tObjectRef constructor = point.lock();
    if (constructor == nullptr || !call.Construct ||
        !call.Construct(cValue::Object(constructor), {cValue::Number(x), cValue::Number(y)}, result))
        return cValue();
    return result;
}

void AddPoint(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(geometry, "Point", [](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object)) {
            bool given = !call.Arguments.empty();
            call.This.AsObject()->Set("x", given ? call.Argument(0) : cValue::Number(0), call.Version);
            call.This.AsObject()->Set("y", given ? call.Argument(1) : cValue::Number(0), call.Version);
        }
        return cValue();
    }, prototype);
    builtins.Method(*prototype, "toString",
                    [](sNativeCall& call) { return cValue::String(Listing(call, {"x", "y"})); });
}

void AddMatrix(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(geometry, "Matrix", [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        // Without arguments the identity; with some, the parts given and
        // undefined for the rest.
        if (call.Arguments.empty()) {
            SetParts(call, sAffineParts());
            return cValue();
        }
        for (size_t i = 0; i < std::size(MatrixParts); ++i)
            call.This.AsObject()->Set(MatrixParts[i], call.Argument(i), call.Version);
        return cValue();
    }, prototype);
    std::weak_ptr<cObject> matrixConstructor = geometry.Get("Matrix", builtins.Version).AsObject();
    builtins.Method(*prototype, "toString", [](sNativeCall& call) {
        return cValue::String(Listing(call, {"a", "b", "c", "d", "tx", "ty"}));
    });
    builtins.Method(*prototype, "identity", Changing([](sNativeCall&, const sAffineParts&) { return sAffineParts(); }));
    builtins.Method(*prototype, "clone", [matrixConstructor](sNativeCall& call) {
        cValue result;
        tObjectRef constructor = matrixConstructor.lock();
        std::vector<cValue> parts;
        for (const char* name : MatrixParts)
            parts.push_back(Member(call, call.This, name));
        if (constructor == nullptr || !call.Construct || !call.Construct(cValue::Object(constructor), parts, result))
            return cValue();
        return result;
    });
    builtins.Method(*prototype, "concat", Changing([](sNativeCall& call, const sAffineParts& parts) {
                        return Then(parts, PartsOf(call, call.Argument(0)));
                    }));
    builtins.Method(*prototype, "invert", Changing([](sNativeCall&, const sAffineParts& m) {
                        double determinant = m.A * m.D - m.B * m.C;
                        return sAffineParts{m.D / determinant,  -m.B / determinant,
                                            -m.C / determinant, m.A / determinant,
                                            (m.C * m.Ty - m.D * m.Tx) / determinant,
                                            (m.B * m.Tx - m.A * m.Ty) / determinant};
                    }));
    builtins.Method(*prototype, "rotate", Changing([](sNativeCall& call, const sAffineParts& parts) {
                        double angle = call.Number(0);
                        return Then(parts, {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0});
                    }));
    builtins.Method(*prototype, "scale", Changing([](sNativeCall& call, const sAffineParts& m) {
                        double x = call.Number(0), y = call.Number(1);
                        return sAffineParts{m.A * x, m.B * y, m.C * x, m.D * y, m.Tx * x, m.Ty * y};
                    }));
    builtins.Method(*prototype, "translate", Changing([](sNativeCall& call, sAffineParts m) {
                        m.Tx += call.Number(0);
                        m.Ty += call.Number(1);
                        return m;
                    }));
    // A box scaled, turned (radians) and moved; a gradient box maps the
    // gradient square of 1638.4 units onto width by height, centred.
    builtins.Method(*prototype, "createBox", Changing([](sNativeCall& call, const sAffineParts&) {
                        double x = call.Number(0), y = call.Number(1), angle = call.Number(2);
                        return sAffineParts{std::cos(angle) * x, std::sin(angle) * y, -std::sin(angle) * x,
                                            std::cos(angle) * y, Optional(call, 3), Optional(call, 4)};
                    }));
    builtins.Method(*prototype, "createGradientBox", Changing([](sNativeCall& call, const sAffineParts&) {
                        double width = call.Number(0) / 1638.4, height = call.Number(1) / 1638.4;
                        double angle = Optional(call, 2);
                        return sAffineParts{std::cos(angle) * width, std::sin(angle) * height, -std::sin(angle) * width,
                                            std::cos(angle) * height, Optional(call, 3) + call.Number(0) / 2,
                                            Optional(call, 4) + call.Number(1) / 2};
                    }));
    std::weak_ptr<cObject> point = geometry.Get("Point", builtins.Version).AsObject();
    builtins.Method(*prototype, "transformPoint", [point](sNativeCall& call) {
        sAffineParts m = PartsOf(call, call.This);
        double x = NumberOf(call, call.Argument(0), "x"), y = NumberOf(call, call.Argument(0), "y");
        return MakePoint(call, point, m.A * x + m.C * y + m.Tx, m.B * x + m.D * y + m.Ty);
    });
    builtins.Method(*prototype, "deltaTransformPoint", [point](sNativeCall& call) {
        sAffineParts m = PartsOf(call, call.This);
        double x = NumberOf(call, call.Argument(0), "x"), y = NumberOf(call, call.Argument(0), "y");
        return MakePoint(call, point, m.A * x + m.C * y, m.B * x + m.D * y);
    });
}

}  // namespace

void AddGeometryObjects(const sBuiltins& builtins)
{
    cObject& geometry = builtins.Package({"flash", "geom"});
    AddPoint(builtins, geometry);
    AddMatrix(builtins, geometry);
}
