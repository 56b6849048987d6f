// Object and Function: the Object constructor, Object.prototype (which
// every prototype inherits) and Function.prototype's call and apply.
#include <algorithm>
#include <map>

#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter.h"

namespace {

// The elements of an array, or of any object by its "length" and its
// members "0", "1", …, as the arguments of a call, no more than the
// interpreter's stack could hold; other values give none.
std::vector<cValue> ArgumentsFrom(const cValue& list, int version)
{
    std::vector<cValue> arguments;
    if (!list.Is(eValueKind::Object))
        return arguments;
    const cObject& object = *list.AsObject();
    if (object.Kind() == eObjectKind::Array) {
        arguments.resize(static_cast<size_t>(std::min(object.Length(), static_cast<double>(MaxStackDepth))));
        for (const auto& element : object.Elements()) {
            if (element.first >= arguments.size())
                break;
            arguments[element.first] = element.second.Value;
        }
        return arguments;
    }
    double length = ToInteger(object.Get("length", version), version);
    size_t count = length > 0 ? static_cast<size_t>(std::min(length, static_cast<double>(MaxStackDepth))) : 0;
    for (size_t i = 0; i < count; ++i)
        arguments.push_back(object.Get(std::to_string(i), version));
    return arguments;
}

// Calls "this", a function, on self.
cValue CallThis(const sNativeCall& call, const cValue& self, std::vector<cValue> arguments)
{
    cValue result;
    if (call.Invoke)
        call.Invoke(call.This, self, std::move(arguments), result);
    return result;
}

}  // namespace

void AddObjectAndFunction(const sBuiltins& builtins)
{
    const tObjectRef& prototype = builtins.ObjectPrototype;
    builtins.Declare(*prototype, {
        // Object's own toString tells only functions from other objects: a
        // clip, a String or a Date called with it reads as any object.
        Member::Method("toString", Member::HiddenPermanent,
                       [](sNativeCall& call) {
                           const bool function = call.This.Is(eValueKind::Object) && call.This.AsObject()->IsCallable();
                           return cValue::String(function ? "[type Function]" : "[object Object]");
                       })
            .Numbered(101, 4),
        Member::Method("valueOf", Member::HiddenPermanent, [](sNativeCall& call) { return call.This; })
            .Numbered(101, 3),
        // The reference writes toLocaleString as a script: it calls toString.
        Member::ScriptMethod("toLocaleString", Member::HiddenPermanent, [](sNativeCall& call) {
            if (!call.This.Is(eValueKind::Object))
                return cValue::String(ToString(call.This, call.Version));
            cValue result;
            if (call.Invoke)
                call.Invoke(call.This.AsObject()->Get("toString", call.Version), call.This, {}, result);
            return result;
        }),
    });

    // Scripts cannot make functions from text: Function hands back its first
    // argument as it is, or else a bare object without a prototype (the
    // object of `new`, when constructing).
    std::weak_ptr<cObject> functionPrototype = builtins.FunctionPrototype;
    cObject& function = *builtins.FunctionConstructor;
    function.Native = [functionPrototype](sNativeCall& call) {
        if (!call.Arguments.empty())
            return call.Arguments[0];
        if (call.This.Is(eValueKind::Object) && call.This.AsObject()->Prototype() == functionPrototype.lock())
            return cValue();
        return cValue::Object(std::make_shared<cObject>(eObjectKind::Object, nullptr));
    };
    function.SetPrototype(builtins.FunctionPrototype);
    function.Define("constructor", cValue::Object(builtins.FunctionConstructor), Member::HiddenPermanent,
                    builtins.Version);
    // Function is a name of version 6 on.
    builtins.Publish(builtins.Globals, "Function", builtins.FunctionConstructor, builtins.FunctionPrototype,
                     Member::Hidden | Member::From6);
    builtins.Declare(*builtins.FunctionPrototype, {
        Member::Method("call", Member::HiddenPermanent, [](sNativeCall& call) {
            std::vector<cValue> arguments(call.Arguments.begin() + std::min<size_t>(1, call.Arguments.size()),
                                          call.Arguments.end());
            return CallThis(call, call.Argument(0), std::move(arguments));
        }).Numbered(101, 10),
        Member::Method("apply", Member::HiddenPermanent, [](sNativeCall& call) {
            return CallThis(call, call.Argument(0), ArgumentsFrom(call.Argument(1), call.Version));
        }).Numbered(101, 11),
    });
}

void AddObjectConstructor(const sBuiltins& builtins)
{
    // Object(value) gives an object as it is, a text, number or boolean in
    // an object standing for it, and a new object for undefined and null. The
    // prototypes are held weakly, as the global object holds them.
    std::map<eValueKind, std::weak_ptr<cObject>> wrappers;
    for (eValueKind kind : {eValueKind::String, eValueKind::Number, eValueKind::Boolean})
        wrappers[kind] = PrototypeOf(builtins.Globals, PrimitiveConstructor(kind), builtins.Version);
    std::weak_ptr<cObject> plain = builtins.ObjectPrototype;
    cObject& object = *builtins.ObjectConstructor;
    object.Native = [wrappers, plain](sNativeCall& call) {
        cValue value = call.Argument(0);
        if (value.Is(eValueKind::Object))
            return value;
        if (value.Is(eValueKind::Undefined) || value.Is(eValueKind::Null)) {
            // Under new the new object stays; called as a function, Object()
            // makes an object that inherits nothing, not even toString.
            if (call.This.Is(eValueKind::Object) && call.This.AsObject()->Prototype() == plain.lock() &&
                call.This.AsObject()->Clip == nullptr)
                return call.This;
            return cValue::Object(std::make_shared<cObject>(eObjectKind::Object, nullptr));
        }
        auto found = wrappers.find(value.Kind());
        auto object = std::make_shared<cObject>(eObjectKind::Object,
                                                found != wrappers.end() ? found->second.lock() : plain.lock());
        if (found != wrappers.end())
            object->Primitive = value;
        return cValue::Object(object);
    };
    object.SetPrototype(builtins.FunctionPrototype);
    object.Define("constructor", cValue::Object(builtins.FunctionConstructor), Member::HiddenPermanent,
                  builtins.Version);
    builtins.Publish(builtins.Globals, "Object", builtins.ObjectConstructor, builtins.ObjectPrototype);
}

const char* PrimitiveConstructor(eValueKind kind)
{
    switch (kind) {
    case eValueKind::String:
        return "String";
    case eValueKind::Number:
        return "Number";
    case eValueKind::Boolean:
        return "Boolean";
    default:
        return nullptr;
    }
}
