// Properties that run functions when scripts touch them: accessors that
// addProperty gave a property, called for its reads and writes, and the
// watcher that watch() put on a name, called before an assignment with the
// old and the new value. Calls of one property's accessors and watcher nest
// up to a bound (one level before version 7); deeper reads and writes reach
// the value behind the accessors directly, so that accessors that use their
// own property end.
#include "player/actions/clip_paths.h"
#include "player/actions/interpreter_run.h"

namespace {

int AccessorNestingLimit(int version)
{
    return version >= 7 ? 65 : 1;
}

// Whether some prototype of object has properties with accessors, which an
// assignment to one of their names must go through.
bool PrototypesHaveAccessors(const cObject& object)
{
    const cObject* prototype = object.Prototype().get();
    for (int step = 0; prototype != nullptr && step < MaxPrototypeSteps; ++step) {
        if (prototype->HasAccessorProperties())
            return true;
        prototype = prototype->Prototype().get();
    }
    return false;
}

// The accessors an assignment to name goes through: those of the object's
// own property if it has one (none for a plain one), else those of the
// first prototype with accessors of that name; plain values of prototypes
// on the way do not stop the search.
std::shared_ptr<sAccessors> AssignedAccessors(const cObject& object, const std::string& name, int version)
{
    if (object.Find(name, version) != nullptr)
        return nullptr;
    const cObject::sProperty* own = object.FindProperty(name, version);
    if (own != nullptr && !HiddenFromVersion(own->Flags, version))
        return own->Accessors;
    const cObject* prototype = object.PrototypeFor(version);
    for (int step = 0; prototype != nullptr && step < MaxPrototypeSteps; ++step) {
        const cObject::sProperty* property =
            prototype->HasAccessorProperties() ? prototype->FindProperty(name, version) : nullptr;
        if (property != nullptr && property->Accessors != nullptr && !HiddenFromVersion(property->Flags, version))
            return property->Accessors;
        prototype = prototype->PrototypeFor(version);
    }
    return nullptr;
}

}  // namespace

bool cRun::AccessorsBusy(const cObject& object, const std::string& name, const sAccessors* accessors) const
{
    int running = accessors != nullptr ? accessors->Running : 0;
    if (!object.Watchers().empty()) {
        if (std::shared_ptr<sWatcher> watcher = object.FindWatcher(name, Version()))
            running += watcher->Running;
    }
    return running >= AccessorNestingLimit(Version());
}

cValue cRun::CallAccessor(const cValue& function, const tObjectRef& self, std::vector<cValue> arguments)
{
    cValue result;
    eFlow flow = Call(function, cValue::Object(self), std::move(arguments), result);
    if (flow != eFlow::Next && Interrupted == eFlow::Next)
        Interrupted = flow;
    return result;
}

cValue cRun::GetThroughAccessors(const tObjectRef& subject, const std::string& name,
                                 std::shared_ptr<sAccessors> accessors)
{
    if (AccessorsBusy(*subject, name, accessors.get()))
        return accessors->Value;
    ++accessors->Running;
    cValue value = CallAccessor(accessors->Getter, subject, {});
    --accessors->Running;
    return value;
}

cValue cRun::Watched(const tObjectRef& object, const std::string& name, const cValue& value)
{
    const int version = Version();
    std::shared_ptr<sWatcher> watcher = object->FindWatcher(name, version);
    if (watcher == nullptr || !watcher->Callback.Is(eValueKind::Object))
        return value;
    // The old value is the one behind accessors: watchers call no getter.
    const cObject::sProperty* accessorProperty;
    const cObject* holder;
    const cValue* plain = object->Resolve(name, version, false, accessorProperty, holder);
    cValue old = plain != nullptr ? *plain : cValue();
    if (accessorProperty != nullptr) {
        old = accessorProperty->Accessors->Value;
        if (AccessorsBusy(*object, name, accessorProperty->Accessors.get()))
            return value;
    } else if (AccessorsBusy(*object, name, nullptr)) {
        return value;
    }
    ++watcher->Running;
    cValue result = CallAccessor(watcher->Callback, object, {cValue::String(name), old, value, watcher->UserData});
    --watcher->Running;
    return result;
}

void cRun::AssignMember(const tObjectRef& object, const std::string& name, cValue value)
{
    const int version = Version();
    if (!object->Watchers().empty())
        value = Watched(object, name, value);
    std::shared_ptr<sAccessors> accessors;
    if (object->HasAccessorProperties() || PrototypesHaveAccessors(*object))
        accessors = AssignedAccessors(*object, name, version);
    if (accessors == nullptr) {
        const uint16_t* flags = object->OwnFlags(name, version);
        if (flags == nullptr || !(*flags & PropertyFlag::ReadOnly) || HiddenFromVersion(*flags, version))
            object->Set(name, std::move(value), version);
        return;
    }
    // The value stays behind the accessors, for reads that do not call
    // them: after the setter, or in its place when a script's addProperty
    // gave null for it. The player's own properties without a setter are
    // read-only.
    if (accessors->Setter.Is(eValueKind::Undefined))
        return;
    if (accessors->Setter.Is(eValueKind::Object) && !AccessorsBusy(*object, name, accessors.get())) {
        ++accessors->Running;
        CallAccessor(accessors->Setter, object, {value});
        --accessors->Running;
    }
    accessors->Value = std::move(value);
}

bool cRun::Resolved(const tObjectRef& object, const std::string& name, cValue& value)
{
    // The first "__resolve" on the chain that holds an object other than a
    // clip answers; other values, and those behind accessors, are passed over.
    const int version = Version();
    const cObject* current = object.get();
    for (int step = 0; current != nullptr && step < MaxPrototypeSteps; ++step) {
        const cValue* resolver = current->Find("__resolve", version);
        if (resolver != nullptr && resolver->Is(eValueKind::Object) && resolver->AsObject()->Clip == nullptr) {
            value = CallAccessor(*resolver, object, {cValue::String(name)});
            return true;
        }
        current = current->Prototype().get();
    }
    // A chain that goes on this long is a circle: the script stops.
    if (current != nullptr && Interrupted == eFlow::Next) {
        Note("A script looked a name up in prototypes that go round in a circle and was stopped.");
        Interrupted = eFlow::Abandon;
    }
    return false;
}
