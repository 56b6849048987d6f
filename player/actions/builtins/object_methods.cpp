// What every object inherits from Object.prototype about its properties:
// addProperty, watch, unwatch, hasOwnProperty, isPropertyEnumerable and
// isPrototypeOf; and the global ASSetPropFlags, which sets the flags of an
// object's properties; Object.registerClass.
#include <algorithm>
#include <cctype>

#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/clip_paths.h"
#include "player/actions/conversions.h"

namespace {

constexpr int MaxPrototypeSteps = 256;

cObject* ThisAnyObject(const sNativeCall& call)
{
    return call.This.Is(eValueKind::Object) ? call.This.AsObject().get() : nullptr;
}

bool IsFunction(const cValue& value)
{
    return value.Is(eValueKind::Object) && value.AsObject()->IsCallable();
}

// Whether object has name as its own property, hidden ones included, even
// those of later versions.
bool HasOwn(const cObject& object, const std::string& name, int version)
{
    return !name.empty() && object.OwnFlags(name, version) != nullptr;
}

// Clears the bits of clear, then sets those of set, on an own property.
void FlagProperty(cObject& object, const std::string& name, uint16_t set, uint16_t clear, int version)
{
    if (uint16_t* flags = object.OwnFlags(name, version))
        *flags = static_cast<uint16_t>((*flags & ~clear) | set);
}

// The names ASSetPropFlags is given: null for every own property, an array
// of names, or any other value but undefined as the text of names separated
// by commas (a number names one property).
std::vector<std::string> NamesToFlag(const cObject& object, const cValue& names, int version)
{
    std::vector<std::string> list;
    if (names.Is(eValueKind::Null)) {
        list = object.Names();
        list.emplace_back("__proto__");
        if (object.Kind() == eObjectKind::Array)
            list.emplace_back("length");
        return list;
    }
    if (names.Is(eValueKind::Number) || names.Is(eValueKind::Boolean) || names.Is(eValueKind::String)) {
        const std::string text = ToString(names, version);
        size_t start = 0;
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            if (comma == std::string::npos)
                comma = text.size();
            list.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    } else if (names.Is(eValueKind::Object) && names.AsObject()->Kind() == eObjectKind::Array) {
        for (const auto& element : names.AsObject()->Elements())
            list.push_back(ToString(element.second.Value, version));
    }
    return list;
}

// The methods of Object.prototype about properties: hidden from movies
// before version 6 by the flag that ASSetPropFlags can clear.
constexpr uint16_t Method6 = Member::HiddenPermanent | Member::From6;

// A watcher of a name that addProperty gives accessors hears of it as an
// assignment of undefined; what it returns is the value behind the accessors.
void WatchAddedProperty(sNativeCall& call, cObject& object, const std::string& name)
{
    std::shared_ptr<sWatcher> watcher = object.FindWatcher(name, call.Version);
    cObject::sProperty* property = object.FindProperty(name, call.Version);
    if (watcher == nullptr || watcher->Running > 0 || property == nullptr || !call.Invoke)
        return;
    std::shared_ptr<sAccessors> accessors = property->Accessors;
    cValue result;
    ++watcher->Running;
    call.Invoke(watcher->Callback, call.This, {cValue::String(name), accessors->Value, cValue(), watcher->UserData},
                result);
    --watcher->Running;
    accessors->Value = result;
}

tMembers PropertyMethods()
{
    return {
        // addProperty(name, getter, setter): the setter may be null for a
        // property that ignores assignments.
        Member::Method("addProperty", Method6, [](sNativeCall& call) {
            cObject* self = ThisAnyObject(call);
            std::string name = call.Text(0);
            cValue getter = call.Argument(1), setter = call.Argument(2);
            if (self == nullptr || name.empty() || !IsFunction(getter) ||
                !(IsFunction(setter) || setter.Is(eValueKind::Null)))
                return cValue::Boolean(false);
            // A watcher hears of the property only when it is new.
            const bool existed = self->Has(name, call.Version);
            self->SetAccessors(name, getter, setter, call.Version);
            if (!existed)
                WatchAddedProperty(call, *self, name);
            return cValue::Boolean(true);
        }).Numbered(101, 2),
        Member::Method("watch", Method6, [](sNativeCall& call) {
            cObject* self = ThisAnyObject(call);
            if (self == nullptr || call.Arguments.size() < 2 || !IsFunction(call.Argument(1)))
                return cValue::Boolean(false);
            self->Watch(call.Text(0), call.Argument(1), call.Argument(2), call.Version);
            return cValue::Boolean(true);
        }).Numbered(101, 0),
        Member::Method("unwatch", Method6, [](sNativeCall& call) {
            // A property with accessors keeps its watcher.
            cObject* self = ThisAnyObject(call);
            if (self == nullptr || call.Arguments.empty())
                return cValue::Boolean(false);
            std::string name = call.Text(0);
            const cObject::sProperty* property = self->FindProperty(name, call.Version);
            return cValue::Boolean((property == nullptr || property->Accessors == nullptr) &&
                                   self->Unwatch(name, call.Version));
        }).Numbered(101, 1),
    };
}

tMembers QueryMethods()
{
    return {
        Member::Method("hasOwnProperty", Method6, [](sNativeCall& call) {
            const cObject* self = ThisAnyObject(call);
            return cValue::Boolean(self != nullptr && !call.Arguments.empty() &&
                                   HasOwn(*self, call.Text(0), call.Version));
        }).Numbered(101, 5),
        Member::Method("isPropertyEnumerable", Method6, [](sNativeCall& call) {
            const cObject* self = ThisAnyObject(call);
            if (self == nullptr || call.Arguments.empty())
                return cValue::Boolean(false);
            const uint16_t* flags = self->OwnFlags(call.Text(0), call.Version);
            return cValue::Boolean(flags != nullptr && !(*flags & PropertyFlag::DontEnum) &&
                                   !HiddenFromVersion(*flags, call.Version));
        }).Numbered(101, 7),
        Member::Method("isPrototypeOf", Method6, [](sNativeCall& call) {
            const cObject* self = ThisAnyObject(call);
            cValue other = call.Argument(0);
            if (self == nullptr || !other.Is(eValueKind::Object))
                return cValue::Boolean(false);
            const cObject* current = other.AsObject()->PrototypeFor(call.Version);
            for (int step = 0; current != nullptr && step < MaxPrototypeSteps; ++step) {
                if (current == self)
                    return cValue::Boolean(true);
                current = current->PrototypeFor(call.Version);
            }
            return cValue::Boolean(false);
        }).Numbered(101, 6),
    };
}

// Object.registerClass(name, constructor): links a library symbol to the
// class its clips are made as; null unlinks it. Object is locked once it has
// it, as the reference leaves it. The links live in an object
// that the function keeps as what it stands for, out of scripts' reach.
void AddRegisterClass(const sBuiltins& builtins)
{
    cValue object = builtins.Globals.Get("Object", builtins.Version);
    if (!object.Is(eValueKind::Object))
        return;
    auto registry = std::make_shared<cObject>();
    std::weak_ptr<cObject> links = registry;
    builtins.Declare(*object.AsObject(), {
        Member::Method("registerClass", Member::Locked, [links](sNativeCall& call) {
            cValue constructor = call.Argument(1);
            tObjectRef registry = links.lock();
            if (registry == nullptr || call.Arguments.size() < 2 ||
                !(IsFunction(constructor) || constructor.Is(eValueKind::Null)))
                return cValue::Boolean(false);
            // Symbols are named without regard to case.
            std::string name = call.Text(0);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char c) { return static_cast<char>(tolower(static_cast<unsigned char>(c))); });
            if (constructor.Is(eValueKind::Null))
                registry->Delete(name, call.Version);
            else
                registry->Set(name, constructor, call.Version);
            return cValue::Boolean(true);
        }).Numbered(101, 8),
    });
    object.AsObject()->Get("registerClass", builtins.Version).AsObject()->Primitive = cValue::Object(registry);
    builtins.Lock(*object.AsObject());
}

}  // namespace

tObjectRef ClassRegistry(const cObject& globals, int version)
{
    cValue object = globals.Get("Object", version);
    cValue registerClass = object.Is(eValueKind::Object) ? object.AsObject()->Get("registerClass", version) : cValue();
    return registerClass.Is(eValueKind::Object) ? registerClass.AsObject()->Primitive.AsObject() : nullptr;
}

void AddObjectMethods(const sBuiltins& builtins)
{
    AddRegisterClass(builtins);
    builtins.Declare(*builtins.ObjectPrototype, PropertyMethods());
    builtins.Declare(*builtins.ObjectPrototype, QueryMethods());
    // ASSetPropFlags(object, names, set, clear) flags each named own property.
    builtins.Declare(builtins.Globals, {
        Member::Method("ASSetPropFlags", Member::Hidden, [](sNativeCall& call) {
            cValue target = call.Argument(0);
            if (!target.Is(eValueKind::Object))
                return cValue();
            cObject& object = *target.AsObject();
            auto set = static_cast<uint16_t>(call.Convert().Uint32(call.Argument(2)));
            auto clear = static_cast<uint16_t>(call.Convert().Uint32(call.Argument(3)));
            for (const std::string& name : NamesToFlag(object, call.Argument(1), call.Version))
                FlagProperty(object, name, set, clear, call.Version);
            return cValue();
        }).Numbered(1, 0),
    });
}
