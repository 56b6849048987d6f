#include "player/actions/builtins/globals.h"

#include "player/actions/builtins/movie_clip_methods.h"
#include "player/actions/builtins/text_field_object.h"
#include "player/actions/builtins/text_snapshot.h"
#include "player/actions/native.h"

namespace {

// The player's methods of clips are functions like its others: they
// inherit Function.prototype and are hidden from for-in.
void SettleNativeMethods(cObject& object, const tObjectRef& functionPrototype, int version)
{
    for (const std::string& name : object.Names()) {
        cObject::sProperty* property = object.FindProperty(name, version);
        if (property == nullptr || !property->Value.Is(eValueKind::Object))
            continue;
        cObject& function = *property->Value.AsObject();
        if (function.Native == nullptr)
            continue;
        if (function.Prototype() == nullptr)
            function.SetPrototype(functionPrototype);
        property->Flags |= PropertyFlag::DontEnum;
    }
}

}  // namespace

tObjectRef MakeGlobalObject(int version)
{
    auto globals = std::make_shared<cObject>();
    AddStandardObjects(*globals, version);
    auto movieClip = std::make_shared<cObject>(eObjectKind::Function);
    tObjectRef clipPrototype = MakeMovieClipPrototype(version);
    // Clips answer to what every object does (addProperty, watch, …) too.
    clipPrototype->SetPrototype(PrototypeOf(*globals, "Object", version));
    AddClipGeometryMethods(*clipPrototype, PrototypeOf(*globals, "Object", version), version);
    AddTextFieldClipMethods(*clipPrototype, PrototypeOf(*globals, "TextField", version), version);
    AddTextSnapshotClipMethods(*clipPrototype, globals, version);
    AddClipEffectProperties(*clipPrototype, globals, version);
    HideLaterClipMethods(*clipPrototype, version);
    tObjectRef functionPrototype = PrototypeOf(*globals, "Function", version);
    SettleNativeMethods(*clipPrototype, functionPrototype, version);
    movieClip->SetPrototype(functionPrototype);
    movieClip->Define("prototype", cValue::Object(clipPrototype), PropertyFlag::DontEnum, version);
    globals->Define("MovieClip", cValue::Object(movieClip), PropertyFlag::DontEnum, version);
    AddMovieClipFunctions(*globals, version);
    SettleNativeMethods(*globals, functionPrototype, version);
    return globals;
}

tObjectRef PrototypeOf(const cObject& globals, const char* constructor, int version)
{
    cValue found = globals.Get(constructor, version);
    if (!found.Is(eValueKind::Object))
        return nullptr;
    cValue prototype = found.AsObject()->Get("prototype", version);
    return prototype.Is(eValueKind::Object) ? prototype.AsObject() : nullptr;
}
