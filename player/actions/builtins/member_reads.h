#pragma once
// Members read and written, and objects made, as a script's expressions
// do it, for natives that work as the reference's scripts.
#include <memory>
#include <vector>

#include "player/actions/native.h"
#include "player/actions/operations.h"

// Reading a member: a property with a getter (its own or inherited)
// answers what the getter gives, called on the object; a text, number or
// Boolean has the members of its class.
inline cValue ReadMember(const sNativeCall& call, const cValue& object, const char* name)
{
    if (!object.Is(eValueKind::Object)) {
        bool primitive = object.Is(eValueKind::String) || object.Is(eValueKind::Number) ||
                         object.Is(eValueKind::Boolean);
        return primitive && call.PrimitiveMember ? call.PrimitiveMember(object, name) : cValue();
    }
    const cObject::sProperty* accessor = nullptr;
    const cObject* holder = nullptr;
    if (const cValue* value = object.AsObject()->Resolve(name, call.Version, false, accessor, holder))
        return *value;
    cValue result;
    if (accessor == nullptr || accessor->Accessors == nullptr ||
        !call.Invoke(accessor->Accessors->Getter, object, {}, result))
        return cValue();
    return result;
}

// Assigning a member as a script's assignment does: a property with a
// setter (its own or inherited) has the setter called with value; an own
// read-only property keeps its value.
inline void WriteMember(const sNativeCall& call, const tObjectRef& object, const std::string& name,
                        const cValue& value)
{
    const cObject::sProperty* accessor = nullptr;
    const cObject* holder = nullptr;
    if (object->Resolve(name, call.Version, false, accessor, holder) == nullptr && accessor != nullptr &&
        accessor->Accessors != nullptr) {
        cValue ignored;
        if (accessor->Accessors->Setter.Is(eValueKind::Object))
            call.Invoke(accessor->Accessors->Setter, cValue::Object(object), {value}, ignored);
        return;
    }
    const cObject::sProperty* own = object->FindProperty(name, call.Version);
    if (own != nullptr && (own->Flags & PropertyFlag::ReadOnly) && !HiddenFromVersion(own->Flags, call.Version))
        return;
    object->Set(name, value, call.Version);
}

// A new object of the class constructor is (as `new` makes it) of
// arguments; undefined when the class is gone or the call was abandoned.
inline cValue ConstructOf(sNativeCall& call, const std::weak_ptr<cObject>& constructor, std::vector<cValue> arguments)
{
    cValue result;
    tObjectRef made = constructor.lock();
    if (made == nullptr || !call.Construct || !call.Construct(cValue::Object(made), std::move(arguments), result))
        return cValue();
    return result;
}

// A value as a script's "text" + value writes it: its primitive value
// (valueOf first), then that as text.
inline std::string ScriptText(const sNativeCall& call, const cValue& value)
{
    cValue joined = ActionOp::Add2(cValue::String(""), value, call.Convert());
    return joined.Is(eValueKind::String) ? joined.AsString() : call.Convert().Text(joined);
}
