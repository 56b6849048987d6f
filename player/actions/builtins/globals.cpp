#include "player/actions/builtins/globals.h"

#include "player/actions/builtins/movie_clip_methods.h"
#include "player/actions/builtins/text_field_object.h"
#include "player/actions/builtins/text_snapshot.h"
#include "player/actions/native.h"

namespace {

// The methods the text classes add to the clip prototype, createTextField
// and getTextSnapshot, come as plain functions: they are made hidden and
// permanent methods that inherit Function.prototype, as the table members
// of clips are.
void SettleTextClipMethods(cObject& prototype, const sBuiltins& builtins)
{
    for (const char* name : {"createTextField", "getTextSnapshot"}) {
        cObject::sProperty* property = prototype.FindProperty(name, builtins.Version);
        if (property == nullptr || !property->Value.Is(eValueKind::Object))
            continue;
        cObject& function = *property->Value.AsObject();
        function.SetPrototype(builtins.FunctionPrototype);
        function.Define("constructor", cValue::Object(builtins.FunctionConstructor), Member::HiddenPermanent,
                        builtins.Version);
        property->Flags |= Member::HiddenPermanent;
    }
}

}  // namespace

tObjectRef MakeGlobalObject(int version)
{
    auto globals = std::make_shared<cObject>();
    sBuiltins builtins = AddStandardObjects(*globals, version);
    tObjectRef clipPrototype = MakeMovieClipPrototype(builtins, globals);
    AddTextFieldClipMethods(*clipPrototype, PrototypeOf(*globals, "TextField", version), version);
    AddTextSnapshotClipMethods(*clipPrototype, globals, version);
    SettleTextClipMethods(*clipPrototype, builtins);
    // MovieClip makes no clips: clips come from the timelines and the
    // methods that place them.
    builtins.Publish(*globals, "MovieClip", builtins.Function([](sNativeCall&) { return cValue(); }), clipPrototype);
    AddMovieClipFunctions(builtins);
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
