// NetConnection and NetStream without a network. Connecting to null makes a local
// connection at once; connecting to a server starts an attempt that never
// gets through. The connection reports to its onStatus what happens: a
// connection made, or closed (a new connect closes the old one first); an
// attempt that is closed reports that, and then ends with no information.
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/host_object.h"

namespace {

enum class eConnection { Closed, Local, Attempt };

// isConnected reads whether the connection is made, and ignores writes.
class cConnectionState : public cHostObject {
public:
    bool Get(const std::string& name, int, cValue& value) override
    {
        if (name != "isConnected")
            return false;
        value = cValue::Boolean(State == eConnection::Local);
        return true;
    }
    bool Set(const std::string& name, const cValue&, int) override { return name == "isConnected"; }
    eConnection State = eConnection::Closed;
};

// Calls the connection's onStatus with arguments.
void Report(sNativeCall& call, std::vector<cValue> arguments)
{
    cValue ignored;
    call.Invoke(call.This.AsObject()->Get("onStatus", call.Version), call.This, std::move(arguments), ignored);
}

class cReporter {
public:
    explicit cReporter(const tObjectRef& objectPrototype) : ObjectPrototype(objectPrototype) {}

    // Reports a status event with code.
    void Status(sNativeCall& call, const char* code) const
    {
        auto event = std::make_shared<cObject>(eObjectKind::Object, ObjectPrototype.lock());
        event->Set("code", cValue::String(code), call.Version);
        event->Set("level", cValue::String("status"), call.Version);
        Report(call, {cValue::Object(event)});
    }

    // Closes what is open, saying so.
    void Close(sNativeCall& call, cConnectionState& connection) const
    {
        eConnection was = connection.State;
        connection.State = eConnection::Closed;
        if (was != eConnection::Closed)
            Status(call, "NetConnection.Connect.Closed");
        if (was == eConnection::Attempt)
            Report(call, {});
    }

private:
    std::weak_ptr<cObject> ObjectPrototype;
};

// NetStream plays no streams: with no server and no video, its methods do
// nothing.
void AddNetStream(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Constructor("NetStream", nothing, prototype);
    tMembers members;
    for (const char* name : {"publish", "play", "receiveAudio", "receiveVideo", "pause", "seek", "close",
                             "attachAudio", "attachVideo", "send", "setBufferTime"})
        members.push_back(Member::Method(name, Member::HiddenPermanent, nothing));
    builtins.Declare(*prototype, members);
}

}  // namespace

void AddNetConnection(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("NetConnection", [](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object))
            call.This.AsObject()->Host = std::make_shared<cConnectionState>();
        return cValue();
    }, prototype);
    cReporter reporter(builtins.ObjectPrototype);
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Declare(*prototype, {
        Member::Method("connect", Member::HiddenPermanent, [reporter](sNativeCall& call) {
            auto* connection = HostOf<cConnectionState>(call.This);
            if (connection == nullptr)
                return cValue::Boolean(false);
            reporter.Close(call, *connection);
            cValue address = call.Argument(0);
            bool local = address.Is(eValueKind::Null) || address.Is(eValueKind::Undefined);
            connection->State = local ? eConnection::Local : eConnection::Attempt;
            if (local)
                reporter.Status(call, "NetConnection.Connect.Success");
            return cValue::Boolean(true);
        }),
        Member::Method("close", Member::HiddenPermanent, [reporter](sNativeCall& call) {
            if (auto* connection = HostOf<cConnectionState>(call.This))
                reporter.Close(call, *connection);
            return cValue();
        }),
        // Calls on a server, and the headers sent with them, go nowhere.
        Member::Method("call", Member::HiddenPermanent, nothing),
        Member::Method("addHeader", Member::HiddenPermanent, nothing),
    });
    AddNetStream(builtins);
}
