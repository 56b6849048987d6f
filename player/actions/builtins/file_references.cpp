// flash.net.FileReference and FileReferenceList as a screen saver has
// them: no file dialog is ever shown, so browse reports at once that the
// user cancelled (onCancel to the listeners) and no file is chosen; uploads
// and downloads do not start. Both are broadcasters, their prototypes made
// by AsBroadcaster.
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"

namespace {

// browse(): broadcasts onCancel with the object itself; true.
cValue Browse(sNativeCall& call)
{
    if (!call.This.Is(eValueKind::Object))
        return cValue::Boolean(false);
    cValue ignored;
    call.Invoke(call.This.AsObject()->Get("broadcastMessage", call.Version), call.This,
                {cValue::String("onCancel"), call.This}, ignored);
    return cValue::Boolean(true);
}

cValue NotStarted(sNativeCall&)
{
    return cValue::Boolean(false);
}

}  // namespace

void AddFileReferences(const sBuiltins& builtins)
{
    cObject& package = builtins.Package({"flash", "net"});
    cValue array = builtins.Globals.Get("Array", builtins.Version);
    std::weak_ptr<cObject> arrayClass = array.Is(eValueKind::Object) ? array.AsObject() : nullptr;
    // The listeners are an array literal, the list of files an array made by new.
    cArrayMaker arrays(builtins.ArrayPrototype);
    std::weak_ptr<cObject> globals = builtins.GlobalsHandle;

    // A chosen file's details read through getters of each object; with
    // no file they are undefined.
    tObjectRef nothing = builtins.Function([](sNativeCall&) { return cValue(); });
    tObjectRef reference = builtins.Prototype();
    builtins.Constructor(package, "FileReference", [arrays, globals, nothing](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject& self = *call.This.AsObject();
        self.Set("_listeners", cValue::Object(arrays.MakeLiteral(globals, call.Version)), call.Version);
        for (const char* detail : {"creationDate", "creator", "modificationDate", "name", "size", "type"})
            self.SetAccessors(detail, cValue::Object(nothing), cValue(), call.Version);
        self.Set("postData", cValue::String("undefined"), call.Version);
        return cValue();
    }, reference);
    MakeBroadcaster(builtins, *reference);
    builtins.Declare(*reference, {
        Member::Method("browse", Member::HiddenPermanent, Browse),
        Member::Method("cancel", Member::HiddenPermanent, [](sNativeCall&) { return cValue(); }),
        Member::Method("download", Member::HiddenPermanent, NotStarted),
        Member::Method("upload", Member::HiddenPermanent, NotStarted),
    });

    tObjectRef list = builtins.Prototype();
    builtins.Constructor(package, "FileReferenceList", [arrays, globals, arrayClass](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject& self = *call.This.AsObject();
        self.Set("_listeners", cValue::Object(arrays.MakeLiteral(globals, call.Version)), call.Version);
        self.Set("fileList", ConstructOf(call, arrayClass, {}), call.Version);
        return cValue();
    }, list);
    MakeBroadcaster(builtins, *list);
    builtins.Declare(*list, {Member::Method("browse", Member::HiddenPermanent, Browse)});
}
