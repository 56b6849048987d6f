#include "player/actions/builtins/globals.h"

#include "player/actions/builtins/movie_clip_methods.h"
#include "player/actions/native.h"
#include "player/text/text_field_object.h"
#include "player/text/text_snapshot.h"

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
    movieClip->Set("prototype", cValue::Object(clipPrototype), version);
    globals->Set("MovieClip", cValue::Object(movieClip), version);
    AddMovieClipFunctions(*globals, version);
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
