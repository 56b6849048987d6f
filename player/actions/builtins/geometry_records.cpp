// flash.geom.Rectangle and flash.geom.ColorTransform: plain objects of
// numbers, each property given to the constructor in order or left at its
// default, listed by toString as "(label=value, …)".
#include <string>
#include <vector>

#include "player/actions/builtins/standard_parts.h"

namespace {

struct sRecordField {
    const char* Name;
    const char* Label;  // in toString
    double Default;
};

const std::vector<sRecordField> RectangleFields = {
    {"x", "x", 0}, {"y", "y", 0}, {"width", "w", 0}, {"height", "h", 0}};

const std::vector<sRecordField> ColorTransformFields = {
    {"redMultiplier", "redMultiplier", 1}, {"greenMultiplier", "greenMultiplier", 1},
    {"blueMultiplier", "blueMultiplier", 1}, {"alphaMultiplier", "alphaMultiplier", 1},
    {"redOffset", "redOffset", 0},         {"greenOffset", "greenOffset", 0},
    {"blueOffset", "blueOffset", 0},       {"alphaOffset", "alphaOffset", 0}};

void AddRecordClass(const sBuiltins& builtins, cObject& package, const char* name,
                    const std::vector<sRecordField>& fields)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(package, name, [&fields](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        for (size_t i = 0; i < fields.size(); ++i) {
            bool given = i < call.Arguments.size();
            call.This.AsObject()->Set(fields[i].Name, given ? call.Arguments[i] : cValue::Number(fields[i].Default),
                                      call.Version);
        }
        return cValue();
    }, prototype);
    builtins.Method(*prototype, "toString", [&fields](sNativeCall& call) {
        std::string text = "(";
        for (const sRecordField& field : fields) {
            if (text.size() > 1)
                text += ", ";
            cValue value = call.This.Is(eValueKind::Object) ? call.This.AsObject()->Get(field.Name, call.Version)
                                                            : cValue();
            text += std::string(field.Label) + "=" + call.Convert().Text(value);
        }
        return cValue::String(text + ")");
    });
}

}  // namespace

void AddGeometryRecords(const sBuiltins& builtins)
{
    AddRecordClass(builtins, builtins.Package({"flash", "geom"}), "Rectangle", RectangleFields);
    AddRecordClass(builtins, builtins.Package({"flash", "geom"}), "ColorTransform", ColorTransformFields);
}
