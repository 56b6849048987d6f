// flash.geom.Point and flash.geom.Matrix: plain objects whose numbers are
// ordinary properties (x, y; a, b, c, d, tx, ty), which scripts may set to
// anything. The reference writes both classes as scripts: their methods
// are plain members with prototypes of their own, and Point's work with
// the operators of scripts (add joins texts), reading y before x. Matrix's
// methods read the parts as numbers and write numbers back; Matrix is a
// class of version 8 movies.
#include <cmath>
#include <string>
#include <utility>

#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/operations.h"

namespace {

const char* const MatrixParts[] = {"a", "b", "c", "d", "tx", "ty"};

// An affine transform as numbers: x' = a x + c y + tx, y' = b x + d y + ty.
struct sAffineParts {
    double A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;
};

cValue Member(const sNativeCall& call, const cValue& object, const char* name)
{
    return ReadMember(call, object, name);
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

// "(name=value, …)" of the named properties, as a script joins them.
std::string Listing(const sNativeCall& call, std::initializer_list<const char*> names)
{
    std::string text = "(";
    for (const char* name : names) {
        if (text.size() > 1)
            text += ", ";
        text += std::string(name) + "=" + ScriptText(call, Member(call, call.This, name));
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

cValue MakePoint(sNativeCall& call, const std::weak_ptr<cObject>& point, double x, double y)
{
    return ConstructOf(call, point, {cValue::Number(x), cValue::Number(y)});
}

void SetMember(const sNativeCall& call, const char* name, const cValue& value)
{
    if (call.This.Is(eValueKind::Object))
        call.This.AsObject()->Set(name, value, call.Version);
}

// Whether value inherits the prototype constructor has now.
bool IsInstance(const sNativeCall& call, const cValue& value, const std::weak_ptr<cObject>& constructor)
{
    tObjectRef made = constructor.lock();
    if (made == nullptr || !value.Is(eValueKind::Object))
        return false;
    cValue prototype = made->Get("prototype", call.Version);
    for (tObjectRef above = value.AsObject()->Prototype(); above != nullptr; above = above->Prototype()) {
        if (prototype.Is(eValueKind::Object) && above == prototype.AsObject())
            return true;
    }
    return false;
}

// A Point method combining "this" and v part by part (y first) into a new
// Point.
template <typename tCombine>
tNativeFunction PointOfParts(const std::weak_ptr<cObject>& point, tCombine combine)
{
    return [point, combine](sNativeCall& call) {
        cValue other = call.Argument(0);
        cValue y = combine(call, Member(call, call.This, "y"), Member(call, other, "y"));
        cValue x = combine(call, Member(call, call.This, "x"), Member(call, other, "x"));
        return ConstructOf(call, point, {x, y});
    };
}

cValue Length(sNativeCall& call)
{
    double x = NumberOf(call, call.This, "x");
    double y = NumberOf(call, call.This, "y");
    return cValue::Number(std::sqrt(x * x + y * y));
}

tMembers PointMembers(const std::weak_ptr<cObject>& point)
{
    auto add = [](sNativeCall& call, const cValue& left, const cValue& right) {
        return ActionOp::Add2(left, right, call.Convert());
    };
    auto subtract = [](sNativeCall& call, const cValue& left, const cValue& right) {
        return ActionOp::Subtract(left, right, call.Convert());
    };
    return {
        Member::Property("length", 0, Length, [](sNativeCall&) { return cValue(); }),
        Member::ScriptMethod("add", 0, PointOfParts(point, add)),
        Member::ScriptMethod("subtract", 0, PointOfParts(point, subtract)),
        Member::ScriptMethod("clone", 0, [point](sNativeCall& call) {
            cValue y = Member(call, call.This, "y");
            return ConstructOf(call, point, {Member(call, call.This, "x"), y});
        }),
        Member::ScriptMethod("offset", 0, [](sNativeCall& call) {
            cConverter convert = call.Convert();
            SetMember(call, "x", ActionOp::Add2(Member(call, call.This, "x"), call.Argument(0), convert));
            SetMember(call, "y", ActionOp::Add2(Member(call, call.This, "y"), call.Argument(1), convert));
            return cValue();
        }),
        Member::ScriptMethod("equals", 0, [point](sNativeCall& call) {
            cValue other = call.Argument(0);
            cConverter convert = call.Convert();
            auto same = [&](const char* name) {
                return ToBoolean(ActionOp::Equals2(Member(call, other, name), Member(call, call.This, name), convert),
                                 call.Version);
            };
            return cValue::Boolean(IsInstance(call, other, point) && same("x") && same("y"));
        }),
        // Scales to length; nothing for a length that is not above 0.
        Member::ScriptMethod("normalize", 0, [](sNativeCall& call) {
            double current = call.Convert().Number(Member(call, call.This, "length"));
            if (!(current > 0))
                return cValue();
            double scale = call.Number(0) / current;
            SetMember(call, "x", cValue::Number(NumberOf(call, call.This, "x") * scale));
            SetMember(call, "y", cValue::Number(NumberOf(call, call.This, "y") * scale));
            return cValue();
        }),
        Member::ScriptMethod("toString", 0,
                             [](sNativeCall& call) { return cValue::String(Listing(call, {"x", "y"})); }),
    };
}

// Point's own functions.
tMembers PointStatics(const std::weak_ptr<cObject>& point)
{
    return {
        // The length of pt1.subtract(pt2), through pt1's own method.
        Member::ScriptMethod("distance", 0, [](sNativeCall& call) {
            cValue first = call.Argument(0), difference;
            if (!call.Invoke(Member(call, first, "subtract"), first, {call.Argument(1)}, difference))
                return cValue();
            return Member(call, difference, "length");
        }),
        Member::ScriptMethod("interpolate", 0, [point](sNativeCall& call) {
            cConverter convert = call.Convert();
            auto between = [&](const char* name) {
                cValue to = Member(call, call.Argument(1), name);
                cValue span = ActionOp::Subtract(Member(call, call.Argument(0), name), to, convert);
                return ActionOp::Add2(to, ActionOp::Multiply(span, call.Argument(2), convert), convert);
            };
            cValue y = between("y");
            return ConstructOf(call, point, {between("x"), y});
        }),
        Member::ScriptMethod("polar", 0, [point](sNativeCall& call) {
            double length = call.Number(0), angle = call.Number(1);
            return MakePoint(call, point, length * std::cos(angle), length * std::sin(angle));
        }),
    };
}

// Without arguments (0, 0), y set first; otherwise the arguments given.
void AddPoint(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    cObject& constructor = builtins.Constructor(geometry, "Point", [](sNativeCall& call) {
        if (call.Arguments.empty()) {
            SetMember(call, "y", cValue::Number(0));
            SetMember(call, "x", cValue::Number(0));
        } else {
            SetMember(call, "x", call.Argument(0));
            SetMember(call, "y", call.Argument(1));
        }
        return cValue();
    }, prototype);
    std::weak_ptr<cObject> point = geometry.Get("Point", builtins.Version).AsObject();
    builtins.Declare(*prototype, PointMembers(point));
    builtins.Declare(constructor, PointStatics(point));
}

void AddMatrix(const sBuiltins& builtins, cObject& geometry)
{
    tObjectRef prototype = builtins.Prototype();
    tObjectRef matrix = builtins.Function([](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        // Without arguments the identity, through the matrix's own identity
        // method; with some, the parts given and undefined for the rest.
        if (call.Arguments.empty()) {
            cValue ignored;
            call.Invoke(Member(call, call.This, "identity"), call.This, {}, ignored);
            return cValue();
        }
        for (size_t i = 0; i < std::size(MatrixParts); ++i)
            call.This.AsObject()->Set(MatrixParts[i], call.Argument(i), call.Version);
        return cValue();
    });
    builtins.Publish(geometry, "Matrix", matrix, prototype, Member::Hidden | Member::From8);
    std::weak_ptr<cObject> matrixConstructor = matrix;
    tMembers members;
    members.push_back(Member::ScriptMethod("toString", 0, [](sNativeCall& call) {
        return cValue::String(Listing(call, {"a", "b", "c", "d", "tx", "ty"}));
    }));
    members.push_back(Member::ScriptMethod("identity", 0, Changing([](sNativeCall&, const sAffineParts&) { return sAffineParts(); })));
    members.push_back(Member::ScriptMethod("clone", 0, [matrixConstructor](sNativeCall& call) {
        std::vector<cValue> parts;
        for (const char* name : MatrixParts)
            parts.push_back(Member(call, call.This, name));
        return ConstructOf(call, matrixConstructor, parts);
    }));
    members.push_back(Member::ScriptMethod("concat", 0, Changing([](sNativeCall& call, const sAffineParts& parts) {
                        return Then(parts, PartsOf(call, call.Argument(0)));
                    })));
    members.push_back(Member::ScriptMethod("invert", 0, Changing([](sNativeCall&, const sAffineParts& m) {
                        double determinant = m.A * m.D - m.B * m.C;
                        return sAffineParts{m.D / determinant,  -m.B / determinant,
                                            -m.C / determinant, m.A / determinant,
                                            (m.C * m.Ty - m.D * m.Tx) / determinant,
                                            (m.B * m.Tx - m.A * m.Ty) / determinant};
                    })));
    members.push_back(Member::ScriptMethod("rotate", 0, Changing([](sNativeCall& call, const sAffineParts& parts) {
                        double angle = call.Number(0);
                        return Then(parts, {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0});
                    })));
    members.push_back(Member::ScriptMethod("scale", 0, Changing([](sNativeCall& call, const sAffineParts& m) {
                        double x = call.Number(0), y = call.Number(1);
                        return sAffineParts{m.A * x, m.B * y, m.C * x, m.D * y, m.Tx * x, m.Ty * y};
                    })));
    members.push_back(Member::ScriptMethod("translate", 0, Changing([](sNativeCall& call, sAffineParts m) {
                        m.Tx += call.Number(0);
                        m.Ty += call.Number(1);
                        return m;
                    })));
    // A box scaled, turned (radians) and moved; a gradient box maps the
    // gradient square of 1638.4 units onto width by height, centred.
    members.push_back(Member::ScriptMethod("createBox", 0, Changing([](sNativeCall& call, const sAffineParts&) {
                        double x = call.Number(0), y = call.Number(1), angle = call.Number(2);
                        return sAffineParts{std::cos(angle) * x, std::sin(angle) * y, -std::sin(angle) * x,
                                            std::cos(angle) * y, Optional(call, 3), Optional(call, 4)};
                    })));
    members.push_back(Member::ScriptMethod("createGradientBox", 0, Changing([](sNativeCall& call, const sAffineParts&) {
                        double width = call.Number(0) / 1638.4, height = call.Number(1) / 1638.4;
                        double angle = Optional(call, 2);
                        return sAffineParts{std::cos(angle) * width, std::sin(angle) * height, -std::sin(angle) * width,
                                            std::cos(angle) * height, Optional(call, 3) + call.Number(0) / 2,
                                            Optional(call, 4) + call.Number(1) / 2};
                    })));
    std::weak_ptr<cObject> point = geometry.Get("Point", builtins.Version).AsObject();
    members.push_back(Member::ScriptMethod("transformPoint", 0, [point](sNativeCall& call) {
        sAffineParts m = PartsOf(call, call.This);
        double x = NumberOf(call, call.Argument(0), "x"), y = NumberOf(call, call.Argument(0), "y");
        return MakePoint(call, point, m.A * x + m.C * y + m.Tx, m.B * x + m.D * y + m.Ty);
    }));
    members.push_back(Member::ScriptMethod("deltaTransformPoint", 0, [point](sNativeCall& call) {
        sAffineParts m = PartsOf(call, call.This);
        double x = NumberOf(call, call.Argument(0), "x"), y = NumberOf(call, call.Argument(0), "y");
        return MakePoint(call, point, m.A * x + m.C * y, m.B * x + m.D * y);
    }));
    builtins.Declare(*prototype, members);
}

}  // namespace

void AddGeometryObjects(const sBuiltins& builtins)
{
    cObject& geometry = builtins.Package({"flash", "geom"});
    AddPoint(builtins, geometry);
    AddMatrix(builtins, geometry);
}
