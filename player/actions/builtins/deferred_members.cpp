#include "player/actions/builtins/deferred_members.h"

cDeferredMembers::cDeferredMembers(const sBuiltins& builtins, const char* className, const tMembers& members)
    : Globals(builtins.GlobalsHandle), ClassName(className), Declared(builtins.Prototype())
{
    builtins.Declare(*Declared, members);
}

void cDeferredMembers::PutOn(cObject& prototype, int version) const
{
    for (const std::string& name : Declared->Names()) {
        const cObject::sProperty* property = Declared->FindProperty(name, version);
        if (property == nullptr || property->Accessors == nullptr || prototype.FindProperty(name, version))
            continue;
        prototype.SetAccessors(name, property->Accessors->Getter, property->Accessors->Setter, version);
        prototype.FindProperty(name, version)->Flags = property->Flags;
    }
}

void cDeferredMembers::PutOnClass(int version) const
{
    tObjectRef globals = Globals.lock();
    cValue constructor = globals != nullptr ? globals->Get(ClassName, version) : cValue();
    cValue prototype = constructor.Is(eValueKind::Object) ? constructor.AsObject()->Get("prototype", version)
                                                           : cValue();
    if (prototype.Is(eValueKind::Object))
        PutOn(*prototype.AsObject(), version);
}
