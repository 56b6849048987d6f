// System: what the player says about itself and the machine it runs on
// (System.capabilities) and about where the movie comes from
// (System.security), and Accessibility. The player has no network, camera, microphone,
// printing or text input method. It reports the screen a player without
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
    tMembers members;
    auto add = [&members](const char* name, cValue value) { members.push_back(Member::Value(name, 0, value)); };
    add("hasAccessibility", cValue::Boolean(false));
    add("pixelAspectRatio", cValue::Number(1));
    add("screenColor", cValue::String("color"));
    add("screenDPI", cValue::Number(72));
    add("screenResolutionY", cValue::Number(HeadlessScreenHeight));
    add("screenResolutionX", cValue::Number(HeadlessScreenWidth));
    add("hasVideoEncoder", cValue::Boolean(false));
    add("hasAudioEncoder", cValue::Boolean(false));
    add("hasMP3", cValue::Boolean(false));
    add("hasAudio", cValue::Boolean(true));
    add("version", cValue::String("WIN " + std::to_string(PlayerMajorVersion) + ",0,0,0"));
    add("hasStreamingAudio", cValue::Boolean(false));
    add("hasStreamingVideo", cValue::Boolean(false));
    add("hasEmbeddedVideo", cValue::Boolean(false));
    add("hasPrinting", cValue::Boolean(false));
    add("hasScreenPlayback", cValue::Boolean(false));
    add("hasScreenBroadcast", cValue::Boolean(false));
    add("isDebugger", cValue::Boolean(false));
    add("playerType", cValue::String("StandAlone"));
    add("avHardwareDisable", cValue::Boolean(true));
    add("localFileReadDisable", cValue::Boolean(false));
    add("windowlessDisable", cValue::Boolean(true));
    add("manufacturer", cValue::String("Velmorantix Windows"));
    add("os", cValue::String("Windows"));
    add("language", cValue::String("en"));
    add("hasIME", cValue::Boolean(false));
    return members;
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
    AddAccessibility(builtins);
}
