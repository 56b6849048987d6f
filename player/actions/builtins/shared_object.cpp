// SharedObject: data a movie keeps between runs. getLocal gives one object
// per name and path; its "data" is read from the store hooks when it is
// first asked for (a damaged blob reads as empty data) and written by flush.
// Data that takes more than MaxStoredObjectSize bytes is not written.
#include <map>
#include <memory>

#include "player/actions/builtins/globals.h"
#include "player/actions/builtins/standard_parts.h"
#include "player/actions/builtins/stored_values.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/stored_object_files.h"

namespace {

// Names longer than this, or with one of these characters, name no shared
// object; nor do paths longer than the longest path.
constexpr size_t MaxSharedObjectName = 200;
constexpr size_t MaxSharedObjectPath = 1024;
// The most shared objects one movie gets.
constexpr size_t MaxSharedObjects = 256;
constexpr const char* ForbiddenInNames = "~%&\\;:\"',<>?# ";

// What a shared object keeps beside its properties: the key it is stored by.
class cSharedObjectState : public cHostObject {
public:
    explicit cSharedObjectState(std::string key) : Key(std::move(key)) {}
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    const std::string Key;
};

// The key a shared object is stored by: its path, then its name.
std::string StoreKey(const sNativeCall& call)
{
    cValue path = call.Argument(1);
    std::string where = path.Is(eValueKind::Undefined) || path.Is(eValueKind::Null) ? "" : ToString(path, call.Version);
    return where + "|" + call.Text(0);
}

bool IsValidName(const sNativeCall& call)
{
    const cValue name = call.Argument(0);
    if (!name.Is(eValueKind::String))
        return false;
    const std::string& text = name.AsString();
    return !text.empty() && text.size() <= MaxSharedObjectName &&
           text.find_first_of(ForbiddenInNames) == std::string::npos &&
           call.Text(1).size() <= MaxSharedObjectPath;
}

// The data kept under key, or empty data.
tObjectRef ReadData(const sNativeCall& call, const std::string& key, const sStoredMakers& makers)
{
    std::string blob;
    cValue data;
    if (call.Hooks.ReadStored && call.Hooks.ReadStored(key, blob) && blob.size() <= MaxStoredObjectSize &&
        ReadStoredValue(blob, makers, call.Version, data) && data.Is(eValueKind::Object) &&
        data.AsObject()->Kind() == eObjectKind::Object)
        return data.AsObject();
    return std::make_shared<cObject>(eObjectKind::Object, makers.ObjectPrototype);
}

// The blob of "this" shared object's data; false when it is over the size limit.
bool DataBlob(const sNativeCall& call, std::string& blob)
{
    return StoreValue(call.This.AsObject()->Get("data", call.Version), call.Version, MaxStoredObjectSize, blob);
}

// The methods of shared objects are hidden and permanent, from version 6;
// those of remote objects do nothing, as there is no server to reach.
tMembers Methods(const sStoredMakers& makers)
{
    constexpr uint16_t Method = Member::HiddenPermanent | Member::From6;
    auto nothing = [](sNativeCall&) { return cValue(); };
    return {
        Member::Method("connect", Method, nothing),
        Member::Method("send", Method, nothing),
        Member::Method("flush", Method, [](sNativeCall& call) {
            const auto* state = HostOf<cSharedObjectState>(call.This);
            std::string blob;
            if (state == nullptr || !DataBlob(call, blob) || !call.Hooks.WriteStored)
                return cValue::Boolean(false);
            return cValue::Boolean(call.Hooks.WriteStored(state->Key, blob));
        }),
        Member::Method("close", Method, nothing),
        Member::Method("getSize", Method, [](sNativeCall& call) {
            std::string blob;
            if (HostOf<cSharedObjectState>(call.This) == nullptr)
                return cValue();
            DataBlob(call, blob);
            return cValue::Number(static_cast<double>(blob.size()));
        }),
        Member::Method("setFps", Method, nothing),
        Member::Method("clear", Method, [makers](sNativeCall& call) {
            const auto* state = HostOf<cSharedObjectState>(call.This);
            if (state == nullptr)
                return cValue();
            call.This.AsObject()->Set(
                "data", cValue::Object(std::make_shared<cObject>(eObjectKind::Object, makers.ObjectPrototype)),
                call.Version);
            if (call.Hooks.WriteStored)
                call.Hooks.WriteStored(state->Key, "");
            return cValue();
        }),
    };
}

}  // namespace

// SharedObject's own functions are written as scripts in the reference and
// have prototypes of their own. getRemote finds no server: null; the
// functions about the store as a whole do nothing.
void AddSharedObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    sStoredMakers makers{cArrayMaker(builtins.ArrayPrototype), builtins.ObjectPrototype,
                         PrototypeOf(builtins.Globals, "Date", builtins.Version)};
    cObject& constructor = builtins.Constructor("SharedObject", [](sNativeCall&) { return cValue(); }, prototype);
    builtins.Declare(*prototype, Methods(makers));
    // The shared objects handed out so far, by key, so that every getLocal
    // of a name gives the same object.
    auto handedOut = std::make_shared<std::map<std::string, tObjectRef>>();
    std::weak_ptr<cObject> weakPrototype = prototype;
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Declare(constructor, {
        Member::ScriptMethod("deleteAll", Member::Hidden, nothing),
        Member::ScriptMethod("getDiskUsage", Member::Hidden, nothing),
        Member::ScriptMethod("getLocal", 0, [handedOut, weakPrototype, makers](sNativeCall& call) {
            if (!IsValidName(call))
                return cValue::Null();
            std::string key = StoreKey(call);
            if (handedOut->size() >= MaxSharedObjects && handedOut->count(key) == 0)
                return cValue::Null();
            tObjectRef& shared = (*handedOut)[key];
            if (shared == nullptr) {
                shared = std::make_shared<cObject>(eObjectKind::Object, weakPrototype.lock());
                shared->Host = std::make_shared<cSharedObjectState>(key);
                shared->Set("data", cValue::Object(ReadData(call, key, makers)), call.Version);
            }
            return cValue::Object(shared);
        }),
        Member::ScriptMethod("getRemote", 0, [](sNativeCall&) { return cValue::Null(); }),
    });
    // Whether pages at a URL may read remote shared objects; the player
    // knows of none.
    tObjectRef usage = builtins.Prototype();
    cObject& remoteUsage = builtins.Constructor("RemoteLSOUsage", nothing, usage);
    builtins.Declare(remoteUsage, {Member::ScriptMethod("getURLPageSupport", Member::Hidden, nothing)});
}
