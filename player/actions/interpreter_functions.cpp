// Functions: their definition, calls of script and player functions with
// "this", "arguments", "super" and DefineFunction2's registers, and
// constructors. Actions: DefineFunction, DefineFunction2, CallFunction,
// CallMethod, NewObject, NewMethod, Return.
#include <string>
#include <utility>

#include "player/actions/action_codes.h"
#include "player/actions/builtins/globals.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_reference.h"
#include "player/actions/conversions.h"
#include "player/actions/interpreter_run.h"
#include "player/actions/native.h"
#include "player/swf/records.h"
#include "player/timeline/movie_clip.h"

namespace {

// DefineFunction2's flags, as the 16-bit field reads. Suppressing "super"
// only saves work: it stays reachable by name here.
namespace Preload {
constexpr uint16_t This = 0x0001, SuppressThis = 0x0002, Arguments = 0x0004, SuppressArguments = 0x0008;
constexpr uint16_t Super = 0x0010, SuppressSuper = 0x0020;
constexpr uint16_t Root = 0x0040, Parent = 0x0080, Global = 0x0100;
}  // namespace Preload

// The object on object's prototype chain that has name as its own property.
tObjectRef OwnerOf(tObjectRef object, const std::string& name, int version)
{
    for (int step = 0; object != nullptr && step < MaxPrototypeSteps; ++step) {
        if (object->Has(name, version))
            return object;
        object = object->Prototype();
    }
    return nullptr;
}

// An action's operand that names a method: undefined or empty means none.
bool IsBlankName(const cValue& name)
{
    return name.Is(eValueKind::Undefined) || (name.Is(eValueKind::String) && name.AsString().empty());
}

}  // namespace

cValue cRun::NewArray(const std::vector<cValue>& items)
{
    bool builtin;
    return NewArray(items, builtin);
}

cValue cRun::NewArray(const std::vector<cValue>& items, bool& builtin)
{
    // The player's own Array, while the globals have it, makes an empty
    // array of its prototype, which new marks as made by it, and has no
    // other effect: the array is made so here without the call, when the
    // call could be made.
    cValue constructor = Interpreter.Globals->Get("Array", Version());
    const tObjectRef& function = constructor.AsObject();
    builtin = function != nullptr && !Interpreter.BuiltinArray.owner_before(function) &&
              !function.owner_before(Interpreter.BuiltinArray) && !Interpreter.Halted() &&
              Limits.NativeNesting + 1 < MaxCallDepth;
    cValue array;
    if (builtin) {
        // Its elements are the items, which make its length.
        auto made = std::make_shared<cObject>(eObjectKind::Array, Interpreter.BuiltinArrayPrototype.lock());
        MarkConstructed(constructor, *made);
        for (size_t i = 0; i < items.size(); ++i)
            made->SetElement(static_cast<uint32_t>(i), items[i]);
        return cValue::Object(std::move(made));
    }
    if (Construct(constructor, {}, array) != eFlow::Next || !array.Is(eValueKind::Object))
        array = cValue::Object(std::make_shared<cObject>());
    cObject& object = *array.AsObject();
    for (size_t i = 0; i < items.size(); ++i)
        object.Set(std::to_string(i), items[i], Version());
    object.Set("length", cValue::Number(static_cast<double>(items.size())), Version());
    return array;
}

cValue cRun::SuperObject()
{
    // A function called bare, and every function before version 6, has none.
    if (Holder == nullptr || Version() < 6)
        return cValue();
    if (Super == nullptr) {
        Super = std::make_shared<cObject>(eObjectKind::Object, Holder->Prototype());
        Super->Host = std::make_shared<cSuperReference>(This, Holder);
    }
    return cValue::Object(Super);
}

tObjectRef cRun::PrototypeOfFunction(const cValue& function)
{
    if (!function.Is(eValueKind::Object))
        return nullptr;
    cObject& object = *function.AsObject();
    const cValue* found = object.Find("prototype", Version());
    if (found != nullptr)
        return found->Is(eValueKind::Object) ? found->AsObject() : nullptr;
    if (object.Code == nullptr)
        return nullptr;
    // A script function gets its prototype when it is first asked for, with
    // a hidden "constructor" back to the function. The two then keep each
    // other alive until the movie ends, as functions that close over their
    // own variables do.
    constexpr uint16_t HiddenPermanent = PropertyFlag::DontEnum | PropertyFlag::DontDelete;
    auto prototype = std::make_shared<cObject>(eObjectKind::Object,
                                               PrototypeOf(*Interpreter.Globals, "Object", Version()));
    prototype->Define("constructor", function, HiddenPermanent, Version());
    object.Define("prototype", cValue::Object(prototype), HiddenPermanent, Version());
    return prototype;
}

eFlow cRun::DefineFunction(uint8_t code, cBitReader& data, size_t& position)
{
    // A function keeps the scope chain it is defined in, and its calls add
    // their variables to it.
    if (!ScopeHasRoom("functions"))
        return eFlow::Abandon;
    auto function = std::make_shared<sScriptFunction>();
    std::string name = ReadString(data);
    uint16_t count = data.U16();
    if (code == Action::DefineFunction2) {
        function->OwnRegisters = true;
        function->RegisterCount = data.U8();
        function->Flags = data.U16();
    }
    for (uint16_t i = 0; i < count && !data.Overrun(); ++i) {
        if (code == Action::DefineFunction2)
            function->ParameterRegisters.push_back(data.U8());
        function->Parameters.push_back(ReadString(data));
    }
    uint16_t size = data.U16();
    if (data.Overrun() || size > Length - position)
        return eFlow::Abandon;
    function->Actions = Block + position;
    function->Length = size;
    position += size;  // the body follows the definition
    function->Constants = Constants;
    function->Scope = Scopes;
    function->Home = Original.Variables;
    // A function is made as Function makes it, whether the movie's version
    // sees Function or not: it inherits Function.prototype, names Function
    // as its constructor and has a prototype of its own, all hidden and
    // permanent.
    constexpr int Newest = 10;
    cValue functionConstructor = Interpreter.Globals->Get("Function", Newest);
    auto object = std::make_shared<cObject>(eObjectKind::Function,
                                            PrototypeOf(*Interpreter.Globals, "Function", Newest));
    object->Code = function;
    object->Define("constructor", functionConstructor, PropertyFlag::DontEnum | PropertyFlag::DontDelete,
                   Version());
    PrototypeOfFunction(cValue::Object(object));
    Interpreter.Reach(object);
    if (name.empty())
        return Continue(Push(cValue::Object(object)));
    cValue value = cValue::Object(object);
    DefineLocal(name, &value);
    return eFlow::Next;
}

eFlow cRun::Call(const cValue& function, const cValue& thisValue, std::vector<cValue> arguments, cValue& result,
                 tObjectRef holder)
{
    result = cValue();
    const bool underNew = std::exchange(NextCallUnderNew, false);
    // "super" called runs the constructor of the class above on its call's
    // "this", with "super" inside it one class further up.
    if (const cSuperReference* super = SuperOf(function))
        return Call(super->Holder->Get("__constructor__", Version()), super->This, std::move(arguments), result,
                    super->Holder->Prototype());
    if (!function.Is(eValueKind::Object) || !function.AsObject()->IsCallable())
        return eFlow::Next;  // calling what is no function gives undefined
    if (!EnterCall(function))
        return eFlow::Abandon;
    const cObject& callee = *function.AsObject();
    eFlow flow;
    if (callee.Native) {
        flow = CallNative(callee, thisValue, std::move(arguments), result, underNew);
        --Limits.NativeNesting;
    } else {
        flow = CallScript(function, thisValue, arguments, result, std::move(holder), underNew);
        Leave();
    }
    return flow;
}

eFlow cRun::CallNative(const cObject& callee, const cValue& thisValue, std::vector<cValue> arguments,
                       cValue& result, bool constructing)
{
    // A script function the native calls may throw or be abandoned: that
    // ends the native's work as it ends the call.
    eFlow inner = eFlow::Next;
    sNativeCall call{thisValue, std::move(arguments), Version(), Hooks, &Here(),
                     [this, &inner](const cValue& function, const cValue& self, std::vector<cValue> values,
                                    cValue& innerResult) {
                         if (inner != eFlow::Next || !CallHasRoom(function))
                             return false;  // past the limit the call is not made
                         inner = Call(function, self, std::move(values), innerResult);
                         return inner == eFlow::Next;
                     }};
    call.UnderNew = UnderNew;
    call.Constructing = constructing;
    call.Construct = [this, &inner](const cValue& constructor, std::vector<cValue> values, cValue& made) {
        if (inner == eFlow::Next)
            inner = Construct(constructor, std::move(values), made);
        return inner == eFlow::Next;
    };
    call.PrimitiveMember = [this, &inner](const cValue& primitive, const std::string& name) {
        return inner == eFlow::Next ? Member(primitive, name) : cValue();
    };
    result = callee.Native(call);
    Limits.Executed += call.Work;
    // Arrays the player makes (slices, copies, splits) cost by their size.
    if (result.Is(eValueKind::Object))
        Limits.Executed += result.AsObject()->Elements().size() / ElementsPerAction;
    return inner;
}

eFlow cRun::CallScript(const cValue& function, const cValue& thisValue, const std::vector<cValue>& arguments,
                       cValue& result, tObjectRef holder, bool underNew)
{
    const auto& code = static_cast<const sScriptFunction&>(*function.AsObject()->Code);
    cRun inner(Interpreter, Hooks, CallClip(code, thisValue), Limits);
    // "this" is the value the call was given, undefined or a primitive too.
    inner.This = thisValue;
    inner.Constants = code.Constants;
    if (Version() >= 6)
        inner.Scopes = code.Scope;
    inner.Locals = std::make_shared<cObject>();
    inner.Scopes.push_back(inner.Locals);
    inner.Callee = function.AsObject();
    inner.Holder = std::move(holder);
    inner.UnderNew = underNew;
    // A DefineFunction2 function asking for no registers has the four
    // of every other block.
    if (code.OwnRegisters && code.RegisterCount > 0)
        inner.Registers.assign(code.RegisterCount, cValue());
    // "arguments.caller" is the function this run is running, null outside functions.
    inner.BindArguments(code, arguments, Callee != nullptr ? cValue::Object(Callee) : cValue::Null());
    eFlow flow = inner.Execute(code.Actions, code.Length);
    if (flow == eFlow::Throw)
        Thrown = inner.Thrown;
    if (flow == eFlow::Throw || flow == eFlow::Abandon)
        return flow;
    result = inner.Result;
    return eFlow::Next;
}

cMovieClip& cRun::CallClip(const sScriptFunction& code, const cValue& thisValue)
{
    // Before version 6 functions keep no scope: called as a method of a
    // clip they run in that clip, else in the caller's.
    if (Version() < 6) {
        cMovieClip* clip = thisValue.Is(eValueKind::Object) ? thisValue.AsObject()->Clip : nullptr;
        return clip != nullptr ? *clip : Here();
    }
    // Functions run in the clip they were defined in while it is on the
    // stage, else in the clip they are called on, else in the caller's.
    tObjectRef home = code.Home.lock();
    cMovieClip* base = home != nullptr ? home->Clip : nullptr;
    if (base == nullptr || !base->OnStage())
        base = thisValue.Is(eValueKind::Object) ? thisValue.AsObject()->Clip : nullptr;
    if (base == nullptr || !base->OnStage())
        base = &Original;
    return *base;
}

void cRun::BindArguments(const sScriptFunction& code, const std::vector<cValue>& arguments, const cValue& caller)
{
    const int version = Version();
    uint16_t flags = code.OwnRegisters ? code.Flags : 0;
    // Preloaded values fill the registers from 1 on, in this order.
    size_t next = 1;
    // A name both preloaded and suppressed is suppressed: no register
    // is taken for it.
    auto preload = [&](uint16_t flag, auto value, uint16_t suppress = 0) {
        if (!(flags & flag) || (flags & suppress))
            return;
        if (next < Registers.size())
            Registers[next] = value();
        ++next;
    };
    preload(Preload::This, [&] { return This; }, Preload::SuppressThis);
    preload(Preload::Arguments, [&] { return MakeArguments(arguments, caller); }, Preload::SuppressArguments);
    preload(Preload::Super, [&] { return SuperObject(); }, Preload::SuppressSuper);
    preload(Preload::Root, [&] { return ClipValue(&RootOf(Original)); });
    // A timeline without a parent takes no register for _parent, so the
    // values after it move down by one.
    if (Original.Parent != nullptr)
        preload(Preload::Parent, [&] { return ClipValue(Original.Parent); });
    preload(Preload::Global, [&] { return cValue::Object(Interpreter.Globals); });
    // "this" is a variable of the call, which scripts may set, unless it
    // went into a register or was left out.
    if (!(flags & (Preload::This | Preload::SuppressThis)))
        Locals->Set("this", This, version);
    if (!(flags & (Preload::Arguments | Preload::SuppressArguments)))
        Locals->Set("arguments", MakeArguments(arguments, caller), version);
    for (size_t i = 0; i < code.Parameters.size(); ++i) {
        cValue argument = i < arguments.size() ? arguments[i] : cValue();
        uint8_t index = i < code.ParameterRegisters.size() ? code.ParameterRegisters[i] : 0;
        if (index == 0)
            Locals->Set(code.Parameters[i], std::move(argument), version);
        else if (index < Registers.size())
            Registers[index] = std::move(argument);
    }
}

cValue cRun::MakeArguments(const std::vector<cValue>& arguments, const cValue& caller)
{
    // An array of the arguments with the called and the calling function
    // and Array as its constructor, all hidden. Before version 7 the
    // player's own Array has given it that constructor already.
    bool builtin;
    cValue list = NewArray(arguments, builtin);
    cObject& object = *list.AsObject();
    object.Define("callee", cValue::Object(Callee), PropertyFlag::DontEnum, Version());
    object.Define("caller", caller, PropertyFlag::DontEnum, Version());
    if (!builtin || Version() >= 7)
        object.Define("constructor", Interpreter.Globals->Get("Array", Version()), PropertyFlag::DontEnum, Version());
    return list;
}

eFlow cRun::CallMethod(const cValue& held, const cValue& name, std::vector<cValue> arguments, cValue& result)
{
    const int version = Version();
    // A method called on a gone clip is called on the clip at its place.
    const bool gone = held.Is(eValueKind::Object) && IsGoneClip(*held.AsObject());
    const cValue reached = gone ? cValue::Object(ReachedObject(held.AsObject())) : cValue();
    const cValue& object = gone ? reached : held;
    const cSuperReference* super = SuperOf(object);
    if (IsBlankName(name))
        return Call(object, object, std::move(arguments), result);
    std::string method = ToString(name, version);
    cValue function = Member(object, method);
    // "super" in a method starts above the prototype of the object it is
    // called on, wherever the method was found; through "super", above
    // the object the method was found on.
    tObjectRef holder;
    if (super != nullptr)
        holder = OwnerOf(object.AsObject(), method, version);
    else if (object.Is(eValueKind::Object))
        holder = object.AsObject()->Prototype();
    return Call(function, super != nullptr ? super->This : object, std::move(arguments), result, std::move(holder));
}

eFlow cRun::Construct(const cValue& constructor, std::vector<cValue> arguments, cValue& result)
{
    // `new` of what is no function makes nothing.
    if (!constructor.Is(eValueKind::Object) || !constructor.AsObject()->IsCallable()) {
        result = cValue();
        return eFlow::Next;
    }
    cValue made = cValue::Object(std::make_shared<cObject>(eObjectKind::Object, PrototypeOfFunction(constructor)));
    eFlow flow = ConstructOn(constructor, made, std::move(arguments), result);
    // A constructor that returns an object of its own makes that one. A
    // native one that makes its own kind of object (an array, a date) makes
    // it as the object of `new`, with the same marks.
    if (flow == eFlow::Next && !result.Is(eValueKind::Object))
        result = made;
    else if (flow == eFlow::Next && result.AsObject() != made.AsObject() && constructor.Is(eValueKind::Object) &&
             constructor.AsObject()->Native && result.AsObject()->Kind() != eObjectKind::Object)
        MarkConstructed(constructor, *result.AsObject());
    return flow;
}

eFlow cRun::ConstructOn(const cValue& constructor, const cValue& made, std::vector<cValue> arguments,
                        cValue& result)
{
    MarkConstructed(constructor, *made.AsObject());
    NextCallUnderNew = true;
    return Call(constructor, made, std::move(arguments), result, PrototypeOfFunction(constructor));
}

void cRun::MarkConstructed(const cValue& constructor, cObject& made)
{
    // The object keeps the function that made it, hidden, as a name of
    // version 6 on; before version 7 it has it as "constructor" too.
    made.Define("__constructor__", constructor, PropertyFlag::DontEnum | PropertyFlag::Version6, Version());
    if (Version() < 7)
        made.Define("constructor", constructor, PropertyFlag::DontEnum, Version());
}

std::optional<eFlow> cRun::DoFunctionAction(uint8_t code, cBitReader& data, size_t& position)
{
    const int version = Version();
    cValue result;
    eFlow flow;
    bool calledOnObject = false;
    switch (code) {
    case Action::DefineFunction:
    case Action::DefineFunction2:
        return DefineFunction(code, data, position);
    case Action::Return:
        Result = Pop();
        return eFlow::Return;
    case Action::CallFunction: {
        // A function called by a name with a path runs on the object the
        // path leads to; by a plain name, on the with object or the
        // function's variables it was found in, else on the target.
        std::string name = ToString(Pop(), version);
        cValue function, self;
        if (!PathMember(name, function, self)) {
            function = Variable(name);
            tObjectRef owner = ScopeHolding(name);
            self = owner != nullptr ? cValue::Object(owner) : ClipValue(&Here());
        }
        std::vector<cValue> arguments = PopArguments();
        flow = Call(function, self, std::move(arguments), result);
        break;
    }
    case Action::CallMethod: {
        cValue name = Pop();
        cValue object = Pop();
        calledOnObject = object.Is(eValueKind::Object);
        flow = CallMethod(object, name, PopArguments(), result);
        break;
    }
    case Action::NewObject: {
        cValue constructor = Variable(ToString(Pop(), version));
        flow = Construct(constructor, PopArguments(), result);
        break;
    }
    case Action::NewMethod: {
        cValue name = Pop();
        cValue object = Pop();
        calledOnObject = object.Is(eValueKind::Object);
        cValue constructor = IsBlankName(name) ? object : Member(object, ToString(name, version));
        flow = Construct(constructor, PopArguments(), result);
        break;
    }
    default:
        return std::nullopt;
    }
    if (flow != eFlow::Next)
        return flow;
    // Calling a function, or a method of an object, ends the script when
    // its clip left the stage meanwhile; calls on nothing do not.
    bool onObject = (code != Action::CallMethod && code != Action::NewMethod) || calledOnObject;
    if (onObject && ClipLeft())
        return eFlow::Return;
    return Continue(Push(result));
}

bool cRun::ClipLeft()
{
    if (!StartedOnStage || Original.OnStage())
        return false;
    Result = cValue();
    return true;
}
