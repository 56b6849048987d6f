// XMLSocket without a network: a connection is never made. connect
// answers false, so onConnect is not called; send and close do nothing;
// onData parses what would arrive and hands it to onXML.
#include "player/actions/builtins/member_reads.h"
#include "player/actions/builtins/standard_parts.h"

void AddXmlSocket(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("XMLSocket", [](sNativeCall&) { return cValue(); }, prototype);
    cValue xmlClass = builtins.Globals.Get("XML", builtins.Version);
    std::weak_ptr<cObject> xml = xmlClass.Is(eValueKind::Object) ? xmlClass.AsObject() : nullptr;
    builtins.Declare(*prototype, {
        Member::Method("close", Member::HiddenPermanent, [](sNativeCall&) { return cValue(); }),
        Member::Method("connect", Member::HiddenPermanent, [](sNativeCall&) { return cValue::Boolean(false); }),
        Member::ScriptMethod("onData", Member::HiddenPermanent, [xml](sNativeCall& call) {
            cValue document = call.This.Is(eValueKind::Object) ? ConstructOf(call, xml, {call.Argument(0)}) : cValue();
            cValue ignored;
            if (!document.Is(eValueKind::Object))
                return cValue();
            call.Invoke(call.This.AsObject()->Get("onXML", call.Version), call.This, {document}, ignored);
            return cValue();
        }),
        Member::Method("send", Member::HiddenPermanent, [](sNativeCall&) { return cValue(); }),
    });
}
