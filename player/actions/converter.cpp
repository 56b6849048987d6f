#include "player/actions/converter.h"

#include <cmath>

#include "player/actions/host_object.h"

bool cConverter::CallMethod(const cValue& object, const char* name, cValue& result) const
{
    // A method behind a getter is what the getter gives; __resolve is not asked.
    const cObject::sProperty* accessors = nullptr;
    const cObject* holder = nullptr;
    const cValue* found = object.AsObject()->Resolve(name, Version, false, accessors, holder);
    cValue method;
    if (found != nullptr)
        method = *found;
    else if (accessors != nullptr && !(*Invoke)(accessors->Accessors->Getter, object, {}, method))
        return false;
    if (!method.Is(eValueKind::Object) || !method.AsObject()->IsCallable())
        return false;
    return (*Invoke)(method, object, {}, result);
}

cValue cConverter::PrimitiveBy(const cValue& object, bool byText) const
{
    auto isClip = [](const cValue& value) {
        return value.Is(eValueKind::Object) && value.AsObject()->Kind() == eObjectKind::MovieClip;
    };
    cValue result;
    if (!CallMethod(object, byText ? "toString" : "valueOf", result))
        return isClip(object) ? object : cValue();
    return result.Is(eValueKind::Object) && !isClip(result) ? object : result;
}

cValue cConverter::Primitive(const cValue& value) const
{
    if (!value.Is(eValueKind::Object) || !CallsMethods())
        return ToPrimitive(value, Version);
    bool date = value.AsObject()->Kind() == eObjectKind::Date;
    return PrimitiveBy(value, date && Version >= 6);
}

double cConverter::Number(const cValue& value) const
{
    if (!value.Is(eValueKind::Object) || !CallsMethods())
        return ToNumber(value, Version);
    cValue primitive = PrimitiveBy(value, false);
    return primitive.Is(eValueKind::Object) ? NAN : ToNumber(primitive, Version);
}

std::string cConverter::Text(const cValue& value) const
{
    // Clips and text fields read as their paths, String objects as their
    // text, whatever toString they have.
    if (!value.Is(eValueKind::Object) || !CallsMethods())
        return ToString(value, Version);
    const cObject& object = *value.AsObject();
    if (object.Clip != nullptr || object.Primitive.Is(eValueKind::String))
        return ToString(value, Version);
    std::string own;
    if (object.Host != nullptr && object.Host->Text(own))
        return own;
    cValue text;
    if (CallMethod(value, "toString", text) && text.Is(eValueKind::String))
        return text.AsString();
    return value.AsObject()->Kind() == eObjectKind::Function ? "[type Function]" : "[type Object]";
}
