// AsBroadcaster: initialize(object) gives an object the three methods below
// and an empty "_listeners" array; addListener(listener) puts a listener at
// the end of that array (once: an equal one goes first), removeListener
// takes the first equal one out, and broadcastMessage(name, …) calls the
// method of that name on every listener, with the listener as "this". Key,
// Mouse and Stage are broadcasters from the start.
#include <algorithm>
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/actions/operations.h"

namespace {

// The "_listeners" array of the broadcaster "this", or null.
cObject* ListenersOf(const sNativeCall& call)
{
    if (!call.This.Is(eValueKind::Object))
        return nullptr;
    cValue listeners = call.This.AsObject()->Get("_listeners", call.Version);
    if (!listeners.Is(eValueKind::Object) || listeners.AsObject()->Kind() != eObjectKind::Array)
        return nullptr;
    return listeners.AsObject().get();
}

// Takes the first listener equal to listener (null and undefined are equal)
// out of the array; returns whether there was one.
bool RemoveListener(cObject& listeners, const cValue& listener, const sNativeCall& call)
{
    cObject::tElements kept;
    bool removed = false;
    uint32_t index = 0;
    for (uint32_t i = 0; i < listeners.Length(); ++i) {
        const cValue* element = listeners.Find(std::to_string(i), call.Version);
        cValue value = element != nullptr ? *element : cValue();
        if (!removed && ActionOp::Equals2(value, listener, call.Convert()).AsBoolean()) {
            removed = true;
            continue;
        }
        kept[index++] = value;
    }
    if (removed)
        listeners.SetElements(std::move(kept), index);
    return removed;
}

cValue AddListener(sNativeCall& call)
{
    cObject* listeners = ListenersOf(call);
    if (listeners == nullptr)
        return cValue::Boolean(false);
    cValue listener = call.Argument(0);
    RemoveListener(*listeners, listener, call);
    if (listeners->Length() < MaxMadeElements)
        listeners->SetElement(static_cast<uint32_t>(listeners->Length()), listener);
    return cValue::Boolean(true);
}

// The listeners of this round: the elements of "_listeners", which may be
// any object with a length and members by index, as the reference reads it.
std::vector<cValue> ListenersNow(const sNativeCall& call)
{
    std::vector<cValue> round;
    cValue listeners = call.This.Is(eValueKind::Object) ? call.This.AsObject()->Get("_listeners", call.Version)
                                                        : cValue();
    if (!listeners.Is(eValueKind::Object))
        return round;
    const cObject& list = *listeners.AsObject();
    double length = call.Convert().Number(list.Get("length", call.Version));
    for (double i = 0; i < length && round.size() < MaxMadeElements; ++i)
        round.push_back(list.Get(std::to_string(static_cast<uint32_t>(i)), call.Version));
    return round;
}

// A blank name calls each listener itself.
cValue BroadcastMessage(sNativeCall& call)
{
    if (call.Arguments.empty())
        return cValue();
    std::string name = call.Text(0);
    std::vector<cValue> arguments(call.Arguments.begin() + 1, call.Arguments.end());
    // Listeners that add or remove listeners change the array, not this round.
    std::vector<cValue> round = ListenersNow(call);
    // True when a listener was there to hear (undefined and null are none),
    // undefined otherwise.
    bool heard = false;
    for (const cValue& listener : round) {
        heard = heard || !(listener.Is(eValueKind::Undefined) || listener.Is(eValueKind::Null));
        if (!listener.Is(eValueKind::Object))
            continue;
        cValue method = name.empty() ? listener : listener.AsObject()->Get(name, call.Version);
        cValue ignored;
        if (call.Invoke && !call.Invoke(method, listener, arguments, ignored))
            break;
    }
    return heard ? cValue::Boolean(true) : cValue();
}

// What initialize gives an object: the addListener and removeListener that
// AsBroadcaster has when it is called (a movie may have replaced them), the
// player's own broadcastMessage and an array for the listeners, all hidden,
// permanent and, like the listeners of Key and Mouse, kept from movies
// before version 6.
struct sBroadcasterParts {
    std::weak_ptr<cObject> Broadcaster;
    cValue Broadcast;
    cArrayMaker Arrays;
    std::weak_ptr<cObject> Globals;

    void Initialize(cObject& object, int version) const { Initialize(object, Broadcast, version, BroadcasterFlags); }

    // The reference's initialize is a script that asks the global ASnative
    // for broadcastMessage each time: a movie that replaced ASnative gets
    // what its replacement gives (undefined for what is no function).
    void Initialize(sNativeCall& call, cObject& object) const
    {
        tObjectRef globals = Globals.lock();
        if (globals == nullptr || !call.Invoke)
            return Initialize(object, call.Version);
        cValue broadcast;
        call.Invoke(globals->Get("ASnative", call.Version), cValue(), {cValue::Number(101), cValue::Number(12)},
                    broadcast);
        Initialize(object, broadcast, call.Version, BroadcasterFlags);
    }

    // The listeners' array is an array literal of the script, which names
    // the global Array of the time as its constructor.
    void Initialize(cObject& object, const cValue& broadcast, int version, uint16_t flags) const
    {
        tObjectRef broadcaster = Broadcaster.lock();
        auto method = [&](const char* name) {
            return broadcaster != nullptr ? broadcaster->Get(name, version) : cValue();
        };
        tObjectRef listeners = Arrays.MakeLiteral(Globals, version);
        object.Define("broadcastMessage", broadcast, flags, version);
        object.Define("addListener", method("addListener"), flags, version);
        object.Define("removeListener", method("removeListener"), flags, version);
        object.Define("_listeners", cValue::Object(listeners), flags, version);
    }
};

sBroadcasterParts PartsOf(const sBuiltins& builtins)
{
    cValue broadcaster = builtins.Globals.Get("AsBroadcaster", builtins.Version);
    const tObjectRef& object = broadcaster.AsObject();
    return {object, object != nullptr ? object->Get("broadcastMessage", builtins.Version) : cValue(),
            cArrayMaker(builtins.ArrayPrototype), builtins.GlobalsHandle};
}

}  // namespace

void AddAsBroadcaster(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    cObject& broadcaster = builtins.Constructor("AsBroadcaster", [](sNativeCall&) { return cValue(); }, prototype);
    builtins.Declare(broadcaster, {
        Member::Method("addListener", Member::HiddenPermanent, AddListener),
        Member::Method("removeListener", Member::HiddenPermanent, [](sNativeCall& call) {
            cObject* listeners = ListenersOf(call);
            return cValue::Boolean(listeners != nullptr && RemoveListener(*listeners, call.Argument(0), call));
        }),
        Member::Method("broadcastMessage", Member::HiddenPermanent, BroadcastMessage).Numbered(101, 12),
    });
    // initialize hands out the methods above: they come first.
    sBroadcasterParts parts = PartsOf(builtins);
    builtins.Declare(broadcaster, {
        Member::Method("initialize", Member::HiddenPermanent, [parts](sNativeCall& call) {
            if (call.Argument(0).Is(eValueKind::Object))
                parts.Initialize(call, *call.Argument(0).AsObject());
            return cValue();
        }),
    });
}

// Each broadcaster of the player has a broadcastMessage function of its
// own, as each call of ASnative makes one.
void MakeBroadcaster(const sBuiltins& builtins, cObject& object, uint16_t flags)
{
    PartsOf(builtins).Initialize(object, cValue::Object(builtins.Function(BroadcastMessage)), builtins.Version, flags);
}
