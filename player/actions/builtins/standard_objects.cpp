#include <algorithm>
#include <random>

#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/selection_object.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/builtins/text_field_object.h"
#include "player/actions/builtins/format_class.h"
#include "player/actions/builtins/text_snapshot.h"
#include "player/actions/conversions.h"

bool IsConstruction(const sNativeCall& call, const tObjectRef& prototype)
{
    const cObject* self = ThisObject(call, eObjectKind::Object);
    return self != nullptr && self->Prototype() == prototype && self->Primitive.Is(eValueKind::Undefined) &&
           self->EnumerableNames().empty();
}

tObjectRef cArrayMaker::Make() const
{
    return std::make_shared<cObject>(eObjectKind::Array, Prototype.lock());
}

tObjectRef cArrayMaker::Make(const std::vector<cValue>& values) const
{
    tObjectRef array = Make();
    size_t count = std::min(values.size(), MaxMadeElements);
    for (size_t i = 0; i < count; ++i)
        array->SetElement(static_cast<uint32_t>(i), values[i]);
    return array;
}

tObjectRef cArrayMaker::MakeLiteral(const std::weak_ptr<cObject>& globals, int version) const
{
    tObjectRef array = Make();
    if (tObjectRef found = globals.lock())
        array->Define("constructor", found->Get("Array", version), Member::HiddenPermanent, version);
    return array;
}

tNativeFunction cNumberedNatives::Find(double group, double index) const
{
    if (!(group >= 1 && group <= 0xFFFF && index >= 0 && index <= 0xFFFF))
        return nullptr;
    auto found = Natives.find(Key(static_cast<uint16_t>(group), static_cast<uint16_t>(index)));
    if (found != Natives.end())
        return found->second;
    auto others = Groups.find(static_cast<uint16_t>(group));
    return others != Groups.end() ? others->second : nullptr;
}

void sBuiltins::Declare(cObject& object, const tMembers& members) const
{
    for (const sMember& member : members) {
        if (member.Group != 0 && member.Native)
            Numbered->Add(member.Group, member.Index, member.Native);
        if (member.Group != 0 && member.Kind == eMemberKind::Property && member.Setter)
            Numbered->Add(member.Group, static_cast<uint16_t>(member.Index + 1), member.Setter);
        switch (member.Kind) {
        case eMemberKind::Method:
            object.Define(member.Name, cValue::Object(Function(member.Native)), member.Flags, Version);
            break;
        case eMemberKind::ScriptMethod: {
            tObjectRef function = Function(member.Native);
            tObjectRef prototype = Prototype();
            function->Define("prototype", cValue::Object(prototype), Member::HiddenPermanent, Version);
            prototype->Define("constructor", cValue::Object(function), Member::HiddenPermanent, Version);
            object.Define(member.Name, cValue::Object(function), member.Flags, Version);
            break;
        }
        case eMemberKind::Value:
            object.Define(member.Name, member.Value, member.Flags, Version);
            break;
        case eMemberKind::Property:
            object.SetAccessors(member.Name, cValue::Object(Function(member.Native)),
                                member.Setter ? cValue::Object(Function(member.Setter)) : cValue(), Version);
            object.FindProperty(member.Name, Version)->Flags = member.Flags;
            break;
        case eMemberKind::Alias:
            if (const cObject::sProperty* original = object.FindProperty(member.Original, Version))
                object.Define(member.Name, original->Value, member.Flags, Version);
            break;
        }
    }
}

void sBuiltins::Lock(cObject& object) const
{
    Restrict(object, Member::Locked);
}

void sBuiltins::Restrict(cObject& object, uint16_t flags) const
{
    AddToEveryMember(object, flags, Version);
}

void AddToEveryMember(cObject& object, uint16_t flags, int version)
{
    for (const std::string& name : object.Names()) {
        if (cObject::sProperty* property = object.FindProperty(name, version))
            property->Flags |= flags;
    }
    object.SetPrototypeFlags(object.PrototypeFlags() | flags);
}

void LockMembers(cObject& object, int version)
{
    AddToEveryMember(object, Member::Locked, version);
}

tObjectRef sBuiltins::Function(tNativeFunction native) const
{
    tObjectRef function = MakeNativeFunction(std::move(native));
    function->SetPrototype(FunctionPrototype);
    function->Define("constructor", cValue::Object(FunctionConstructor), Member::HiddenPermanent, Version);
    return function;
}

cObject& sBuiltins::GlobalObject(const char* name) const
{
    tObjectRef object = Prototype();
    object->Define("constructor", cValue::Object(ObjectConstructor), Member::HiddenPermanent, Version);
    Globals.Define(name, cValue::Object(object), Member::Hidden, Version);
    return *object;
}

cObject& sBuiltins::Constructor(const char* name, tNativeFunction native, const tObjectRef& prototype,
                                uint16_t flags) const
{
    return Constructor(Globals, name, std::move(native), prototype, flags);
}

cObject& sBuiltins::Constructor(cObject& owner, const char* name, tNativeFunction native,
                                const tObjectRef& prototype, uint16_t flags) const
{
    return Publish(owner, name, Function(std::move(native)), prototype, flags);
}

cObject& sBuiltins::Publish(cObject& owner, const char* name, const tObjectRef& constructor,
                            const tObjectRef& prototype, uint16_t flags) const
{
    constructor->Define("prototype", cValue::Object(prototype), Member::HiddenPermanent, Version);
    prototype->Define("constructor", cValue::Object(constructor), Member::HiddenPermanent, Version);
    owner.Define(name, cValue::Object(constructor), flags, Version);
    return *constructor;
}

tObjectRef sBuiltins::Prototype() const
{
    return std::make_shared<cObject>(eObjectKind::Object, ObjectPrototype);
}

cObject& sBuiltins::Package(std::initializer_list<const char*> path) const
{
    // Packages are looked up as the newest movies see them: "flash" is a
    // global of version 8 on, hidden.
    constexpr int Newest = 10;
    cObject* package = &Globals;
    for (const char* name : path) {
        cValue found = package->Get(name, Newest);
        if (!found.Is(eValueKind::Object)) {
            found = cValue::Object(Prototype());
            bool flash = package == &Globals && std::string(name) == "flash";
            package->Define(name, found, flash ? Member::Hidden | Member::From8 : 0, Version);
        }
        package = found.AsObject().get();
    }
    return *package;
}

sBuiltins BuiltinsOf(cObject& globals, int version)
{
    // Read as the newest movies see them: Function is hidden from version 5.
    constexpr int Newest = 10;
    auto found = [&](const char* name) {
        cValue value = globals.Get(name, Newest);
        return value.Is(eValueKind::Object) ? value.AsObject() : std::make_shared<cObject>(eObjectKind::Function);
    };
    auto prototypeOf = [&](const char* name) {
        tObjectRef prototype = PrototypeOf(globals, name, Newest);
        return prototype != nullptr ? prototype : std::make_shared<cObject>();
    };
    return {globals, version, prototypeOf("Object"), prototypeOf("Function"), prototypeOf("Array"), found("Function")};
}

cObject* ThisObject(const sNativeCall& call, eObjectKind kind)
{
    if (!call.This.Is(eValueKind::Object) || call.This.AsObject()->Kind() != kind)
        return nullptr;
    return call.This.AsObject().get();
}

bool KeepIfConstructing(const sNativeCall& call, const tObjectRef& prototype, const cValue& value)
{
    if (!IsConstruction(call, prototype))
        return false;
    call.This.AsObject()->Primitive = value;
    return true;
}

cValue ThisPrimitive(const sNativeCall& call, eValueKind kind)
{
    if (call.This.Is(kind))
        return call.This;
    const cObject* self = ThisObject(call, eObjectKind::Object);
    if (self != nullptr && self->Primitive.Is(kind))
        return self->Primitive;
    switch (kind) {
    case eValueKind::Boolean:
        return cValue::Boolean(ToBoolean(call.This, call.Version));
    case eValueKind::Number:
        return cValue::Number(call.Convert().Number(call.This));
    default:
        break;
    }
    return cValue::String(call.Convert().Text(call.This));
}

uint32_t DrawRandom(const sScriptHooks& hooks, uint32_t limit)
{
    if (hooks.Random)
        return hooks.Random(limit) % limit;
    static thread_local std::mt19937 engine{std::random_device()()};
    return std::uniform_int_distribution<uint32_t>(0, limit - 1)(engine);
}

sBuiltins AddStandardObjects(const tObjectRef& globals, int version)
{
    auto objectPrototype = std::make_shared<cObject>();
    // Functions answer to valueOf and toString through Object.prototype. Its
    // methods, being functions, make a cycle with it that the interpreter
    // breaks when the movie ends.
    auto functionPrototype = std::make_shared<cObject>(eObjectKind::Object, objectPrototype);
    sBuiltins builtins{*globals, version, objectPrototype, functionPrototype,
                       std::make_shared<cObject>(eObjectKind::Object, objectPrototype),
                       std::make_shared<cObject>(eObjectKind::Function)};
    builtins.GlobalsHandle = globals;
    AddObjectAndFunction(builtins);
    AddNumberAndBoolean(builtins);
    AddStringObject(builtins);
    AddArrayObject(builtins);
    AddMathObject(builtins);
    AddDateObject(builtins);
    AddErrorObject(builtins);
    AddGlobalFunctions(builtins);
    AddAsBroadcaster(builtins);
    AddInputObjects(builtins);
    AddXmlObjects(builtins);
    AddXmlSocket(builtins);
    AddLoadVars(builtins);
    AddFileReferences(builtins);
    AddSharedObject(builtins);
    AddExternalInterface(builtins);
    AddGeometryObjects(builtins);
    AddGeometryRecords(builtins);
    AddFilterObjects(builtins);
    AddDisplacementMapFilter(builtins);
    AddBitmapDataObject(builtins);
    AddSoundObject(builtins);
    AddNetConnection(builtins);
    AddSystemObject(builtins);
    AddContextMenus(builtins);
    AddPrintJob(builtins);
    AddMovieClipLoader(builtins);
    AddLocalConnection(builtins);
    AddVideoObject(builtins);
    AddColorObject(builtins);
    AddButtonObject(builtins);
    // Object itself needs the String, Number and Boolean prototypes; its
    // own methods (registerClass) go on it once it is made.
    AddObjectConstructor(builtins);
    AddObjectMethods(builtins);
    AddTextFormatObject(builtins);
    AddTextFieldObject(builtins);
    AddSelectionObject(builtins);
    AddTextSnapshotObject(builtins);
    return builtins;
}
