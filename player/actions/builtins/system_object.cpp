// System: what the player says about itself and the machine it runs on
// (System.capabilities) and about where the movie comes from
// (System.security), its input method (System.IME), and Accessibility.
// The player has no network, camera, microphone, printing or text input
// method. It reports the screen a player without
// a screen of its own reports: 1536 x 864 pixels at 72 dots per inch.
#include <memory>
#include <string>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/conversions.h"
#include "player/movie_player.h"
#include "player/timeline/movie_clip.h"

namespace {

constexpr int HeadlessScreenWidth = 1536, HeadlessScreenHeight = 864;

// The tag of the movie's file attributes, and its flag of network access.
constexpr uint16_t FileAttributesTag = 69;
constexpr uint8_t UseNetworkFlag = 0x01;

// The capabilities are plain values, as enumerable and writable as the
// reference makes them.
tMembers Capabilities()
{
    constexpr uint16_t Plain = 0;
    return {
        Member::Value("hasAccessibility", Plain, cValue::Boolean(false)),
        Member::Value("pixelAspectRatio", Plain, cValue::Number(1)),
        Member::Value("screenColor", Plain, cValue::String("color")),
        Member::Value("screenDPI", Plain, cValue::Number(72)),
        Member::Value("screenResolutionY", Plain, cValue::Number(HeadlessScreenHeight)),
        Member::Value("screenResolutionX", Plain, cValue::Number(HeadlessScreenWidth)),
        Member::Value("hasVideoEncoder", Plain, cValue::Boolean(false)),
        Member::Value("hasAudioEncoder", Plain, cValue::Boolean(false)),
        Member::Value("hasMP3", Plain, cValue::Boolean(false)),
        Member::Value("hasAudio", Plain, cValue::Boolean(true)),
        Member::Value("version", Plain, cValue::String("WIN " + std::to_string(PlayerMajorVersion) + ",0,0,0")),
        Member::Value("hasStreamingAudio", Plain, cValue::Boolean(false)),
        Member::Value("hasStreamingVideo", Plain, cValue::Boolean(false)),
        Member::Value("hasEmbeddedVideo", Plain, cValue::Boolean(false)),
        Member::Value("hasPrinting", Plain, cValue::Boolean(false)),
        Member::Value("hasScreenPlayback", Plain, cValue::Boolean(false)),
        Member::Value("hasScreenBroadcast", Plain, cValue::Boolean(false)),
        Member::Value("isDebugger", Plain, cValue::Boolean(false)),
        Member::Value("playerType", Plain, cValue::String("StandAlone")),
        Member::Value("avHardwareDisable", Plain, cValue::Boolean(true)),
        Member::Value("localFileReadDisable", Plain, cValue::Boolean(false)),
        Member::Value("windowlessDisable", Plain, cValue::Boolean(true)),
        Member::Value("manufacturer", Plain, cValue::String("Velmorantix Windows")),
        Member::Value("os", Plain, cValue::String("Windows")),
        Member::Value("language", Plain, cValue::String("en")),
        Member::Value("hasIME", Plain, cValue::Boolean(false)),
    };
}

// A local movie reaches either files or the network, as its file
// attributes ask: localWithNetwork or localWithFile.
cValue SandboxType(sNativeCall& call)
{
    if (call.Target != nullptr) {
        const sSwfMovie& file = call.Target->Movie().File;
        for (const sSwfTag& tag : file.Tags) {
            if (tag.Code == FileAttributesTag && tag.Length > 0 && tag.Offset < file.Body.size())
                return cValue::String((file.Body[tag.Offset] & UseNetworkFlag) ? "localWithNetwork" : "localWithFile");
        }
    }
    return cValue::String("localWithFile");
}

tMembers Security()
{
    auto nothing = [](sNativeCall&) { return cValue(); };
    return {
        Member::Method("allowDomain", 0, nothing),
        Member::Method("allowInsecureDomain", 0, nothing),
        Member::Method("loadPolicyFile", 0, nothing),
        Member::Method("chooseLocalSwfPath", 0, nothing),
        Member::Method("escapeDomain", 0, nothing),
        Member::Property("sandboxType", 0, SandboxType),
    };
}

// A setting of System that scripts read and set as a Boolean.
sMember Setting(const char* name, bool initial)
{
    auto value = std::make_shared<bool>(initial);
    return Member::Property(name, 0, [value](sNativeCall&) { return cValue::Boolean(*value); },
                            [value](sNativeCall& call) {
                                *value = ToBoolean(call.Argument(0), call.Version);
                                return cValue();
                            });
}

// System.IME: the player has no text input method, so it is never
// enabled, its mode is unknown and nothing it is asked to do happens. It
// is a broadcaster, locked once made; its methods are names of version 8.
void AddInputMethod(const sBuiltins& builtins)
{
    cObject& ime = builtins.Package({"System", "IME"});
    tMembers members = {
        Member::Value("constructor", Member::HiddenPermanent, cValue::Object(builtins.ObjectConstructor)),
    };
    for (const char* mode : {"ALPHANUMERIC_FULL", "ALPHANUMERIC_HALF", "CHINESE", "JAPANESE_HIRAGANA",
                             "JAPANESE_KATAKANA_FULL", "JAPANESE_KATAKANA_HALF", "KOREAN", "UNKNOWN"})
        members.push_back(Member::Value(mode, 0, cValue::String(mode)));
    auto no = [](sNativeCall&) { return cValue::Boolean(false); };
    for (const char* method : {"getEnabled", "setEnabled", "setConversionMode", "setCompositionString", "doConversion"})
        members.push_back(Member::Method(method, Member::From8, no));
    members.push_back(Member::Method("getConversionMode", Member::From8,
                                     [](sNativeCall&) { return cValue::String("UNKNOWN"); }));
    builtins.Declare(ime, members);
    MakeBroadcaster(builtins, ime);
    builtins.Lock(ime);
}

// System.Product stands for other programs of the maker, which a screen
// saver neither finds nor starts: its methods do nothing. What it makes is
// locked, its __proto__ too.
void AddProduct(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor(builtins.Package({"System"}), "Product", [](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object))
            LockMembers(*call.This.AsObject(), call.Version);
        return cValue();
    }, prototype, 0);
    auto nothing = [](sNativeCall&) { return cValue(); };
    tMembers members;
    for (const char* method : {"isRunning", "isInstalled", "launch", "download", "installedVersion", "validate"})
        members.push_back(Member::Method(method, Member::HiddenPermanent, nothing));
    builtins.Declare(*prototype, members);
}

// Accessibility: no screen reader is ever active, and there is nothing to
// tell one. Its functions came with version 6.
void AddAccessibility(const sBuiltins& builtins)
{
    cObject& accessibility = builtins.GlobalObject("Accessibility");
    // What it is made with is locked; its functions are shown to for-in.
    builtins.Lock(accessibility);
    constexpr uint16_t Function = Member::Permanent | Member::Constant | Member::From6;
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Declare(accessibility, {
        Member::Method("isActive", Function, [](sNativeCall&) { return cValue::Boolean(false); }),
        Member::Method("sendEvent", Function, nothing),
        Member::Method("updateProperties", Function, nothing),
    });
}

}  // namespace

// Settings panels and the clipboard are not the screen saver's to show or
// fill.
void AddSystemObject(const sBuiltins& builtins)
{
    cObject& system = builtins.Package({"System"});
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Declare(system, {
        Member::Method("showSettings", 0, nothing),
        Setting("exactSettings", builtins.Version >= 7),
        Setting("useCodepage", false),
        Member::Method("setClipboard", 0, nothing),
    });
    builtins.Declare(builtins.Package({"System", "capabilities"}), Capabilities());
    builtins.Declare(builtins.Package({"System", "security"}), Security());
    AddProduct(builtins);
    AddInputMethod(builtins);
    AddAccessibility(builtins);
}
