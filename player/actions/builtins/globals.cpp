#include "player/actions/builtins/globals.h"

#include "player/actions/builtins/movie_clip_methods.h"
#include "player/actions/builtins/text_field_object.h"
#include "player/actions/builtins/text_snapshot.h"
#include "player/actions/native.h"

tObjectRef MakeGlobalObject(int version)
{
    auto globals = std::make_shared<cObject>();
    sBuiltins builtins = AddStandardObjects(globals, version);
    tObjectRef clipPrototype = MakeMovieClipPrototype(builtins, globals);
    AddTextFieldClipMethods(builtins, *clipPrototype, PrototypeOf(*globals, "TextField", version));
    AddTextSnapshotClipMethods(builtins, *clipPrototype, globals);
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
