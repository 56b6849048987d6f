#include "player/actions/builtins/document_loading.h"

#include <memory>
#include <string>

#include "player/actions/builtins/member_reads.h"

namespace {

// Adds a header name and value, both texts, to the object's
// _customHeaders (an array made when missing) through its push method;
// nothing when _customHeaders is no object. The array is made a name of
// version 6 on, as the reference's script flags it: before, the array is
// made and hidden at every call, and nothing is pushed.
void AddHeader(sNativeCall& call, const std::weak_ptr<cObject>& arrayClass, cObject& self, const cValue& name,
               const cValue& value)
{
    if (!name.Is(eValueKind::String) || !value.Is(eValueKind::String))
        return;
    cValue headers = self.Get("_customHeaders", call.Version);
    if (headers.Is(eValueKind::Undefined)) {
        headers = ConstructOf(call, arrayClass, {});
        if (!headers.Is(eValueKind::Object))
            return;
        self.Define("_customHeaders", headers, Member::HiddenPermanent | Member::From6, call.Version);
        headers = self.Get("_customHeaders", call.Version);
    }
    if (!headers.Is(eValueKind::Object))
        return;
    cValue ignored;
    call.Invoke(headers.AsObject()->Get("push", call.Version), headers, {name, value}, ignored);
}

// addRequestHeader(name, value), or an array of names and values.
cValue AddRequestHeader(sNativeCall& call, const std::weak_ptr<cObject>& arrayClass)
{
    if (!call.This.Is(eValueKind::Object) || call.Arguments.empty())
        return cValue();
    cObject& self = *call.This.AsObject();
    cValue first = call.Argument(0);
    if (!first.Is(eValueKind::Object)) {
        AddHeader(call, arrayClass, self, first, call.Argument(1));
        return cValue();
    }
    const cObject& list = *first.AsObject();
    uint32_t pairs = static_cast<uint32_t>(list.Length() / 2);
    for (uint32_t i = 0; i < pairs && i < MaxMadeElements; ++i)
        AddHeader(call, arrayClass, self, list.Get(std::to_string(2 * i), call.Version),
                  list.Get(std::to_string(2 * i + 1), call.Version));
    return cValue();
}

cValue StartLoad(sNativeCall& call)
{
    if (!call.This.Is(eValueKind::Object) || call.Arguments.empty())
        return cValue::Boolean(false);
    WriteMember(call, call.This.AsObject(), "loaded", cValue::Boolean(false));
    return cValue::Boolean(true);
}

cValue Nothing(sNativeCall&)
{
    return cValue();
}

}  // namespace

tMembers LoadingMembers(const sBuiltins& builtins)
{
    cValue array = builtins.Globals.Get("Array", builtins.Version);
    std::weak_ptr<cObject> arrayClass = array.Is(eValueKind::Object) ? array.AsObject() : nullptr;
    return {
        Member::Method("load", Member::HiddenPermanent, StartLoad),
        Member::Method("sendAndLoad", Member::HiddenPermanent, StartLoad),
        Member::Method("send", Member::HiddenPermanent, [](sNativeCall&) { return cValue::Boolean(false); }),
        Member::ScriptMethod("addRequestHeader", Member::HiddenPermanent,
                             [arrayClass](sNativeCall& call) { return AddRequestHeader(call, arrayClass); }),
        Member::ScriptMethod("getBytesLoaded", Member::HiddenPermanent, Nothing),
        Member::ScriptMethod("getBytesTotal", Member::HiddenPermanent, Nothing),
        Member::ScriptMethod("onLoad", Member::HiddenPermanent, Nothing),
    };
}
