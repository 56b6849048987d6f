#pragma once
// State the player keeps for one of its objects beside the object's
// properties: an XML node's place in its tree, a sound's volume. Some
// properties of such an object are worked out from that state when scripts
// read them and go to it when scripts write them; an own property of the
// same name comes first when reading.
#include <string>

#include "player/actions/native.h"
#include "player/actions/value.h"

class cHostObject {
public:
    virtual ~cHostObject() = default;
    // Whether name is one of the worked-out properties; value is what it reads.
    virtual bool Get(const std::string& name, int version, cValue& value) = 0;
    // Whether name is one of them: the write went to the state, or was
    // ignored for a property that only reads.
    virtual bool Set(const std::string& name, const cValue& value, int version) = 0;
    // Whether the object reads as a text of its own (a text field as its
    // path); text is that text.
    virtual bool Text(std::string& text) const
    {
        (void)text;
        return false;
    }
};

// The state of kind T that object keeps, or null.
template <typename T>
T* HostOf(const cValue& object)
{
    return object.Is(eValueKind::Object) ? dynamic_cast<T*>(object.AsObject()->Host.get()) : nullptr;
}

// A native method that acts on the part of the state of kind T of "this"
// that part(state, call) gives (a pointer); undefined when "this" has no
// such state or the part is not there.
template <typename T, typename tPart, typename tMethod>
tNativeFunction OnHostPart(tPart part, tMethod method)
{
    return [part, method](sNativeCall& call) {
        T* state = HostOf<T>(call.This);
        auto* found = state != nullptr ? part(*state, call) : nullptr;
        return found != nullptr ? method(call, *found) : cValue();
    };
}
