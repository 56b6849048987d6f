// LocalConnection: movies of one player talk to each other by names. A
// connection connects to a name no other connection holds (names match
// without regard to case) and then receives what is sent to that name:
// send(name, method, …) calls the method of the receiving connection,
// with the receiver as "this", when a connection holds the name. Movies
// of other players are never there. The domain of a local movie is
// "localhost".
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/host_object.h"

namespace {

// The name a connection holds; empty while it is not connected.
class cConnectionName : public cHostObject {
public:
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }
    std::string Name;
};

// The names connected in the player, to their connections.
using tReceivers = std::map<std::string, std::weak_ptr<cObject>>;

std::string Folded(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return name;
}

// The state of "this", given to a LocalConnection the first time one of
// its methods needs it.
cConnectionName* StateOf(const sNativeCall& call)
{
    if (!call.This.Is(eValueKind::Object))
        return nullptr;
    cObject& self = *call.This.AsObject();
    if (self.Host == nullptr)
        self.Host = std::make_shared<cConnectionName>();
    return dynamic_cast<cConnectionName*>(self.Host.get());
}

cValue Connect(sNativeCall& call, tReceivers& receivers)
{
    cConnectionName* state = StateOf(call);
    if (state == nullptr || !call.Argument(0).Is(eValueKind::String) || !state->Name.empty())
        return cValue::Boolean(false);
    std::string name = Folded(call.Text(0));
    auto held = receivers.find(name);
    if (name.empty() || (held != receivers.end() && !held->second.expired()))
        return cValue::Boolean(false);
    receivers[name] = call.This.AsObject();
    state->Name = name;
    return cValue::Boolean(true);
}

cValue Close(sNativeCall& call, tReceivers& receivers)
{
    cConnectionName* state = StateOf(call);
    if (state == nullptr || state->Name.empty())
        return cValue();
    receivers.erase(state->Name);
    state->Name.clear();
    return cValue();
}

// A message names its receiver and method as texts.
cValue Send(sNativeCall& call, const tReceivers& receivers)
{
    if (!call.Argument(0).Is(eValueKind::String) || !call.Argument(1).Is(eValueKind::String))
        return cValue::Boolean(false);
    auto held = receivers.find(Folded(call.Text(0)));
    tObjectRef receiver = held != receivers.end() ? held->second.lock() : nullptr;
    if (receiver != nullptr && call.Invoke) {
        std::vector<cValue> arguments(call.Arguments.begin() + 2, call.Arguments.end());
        cValue ignored;
        call.Invoke(receiver->Get(call.Text(1), call.Version), cValue::Object(receiver), arguments, ignored);
    }
    return cValue::Boolean(true);
}

}  // namespace

void AddLocalConnection(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("LocalConnection", [](sNativeCall&) { return cValue(); }, prototype);
    auto receivers = std::make_shared<tReceivers>();
    constexpr uint16_t Flags = Member::HiddenPermanent | Member::From6;
    builtins.Declare(*prototype, {
        Member::Method("connect", Flags, [receivers](sNativeCall& call) { return Connect(call, *receivers); })
            .Numbered(2200, 0),
        Member::Method("send", Flags, [receivers](sNativeCall& call) { return Send(call, *receivers); })
            .Numbered(2200, 1),
        Member::Method("close", Flags, [receivers](sNativeCall& call) { return Close(call, *receivers); })
            .Numbered(2200, 2),
        Member::Method("domain", Flags, [](sNativeCall&) { return cValue::String("localhost"); }).Numbered(2200, 3),
    });
}
