// Sound as scripts see it while nothing plays: the volume, the pan and the
// channel transform of the clip it controls (every Sound of one clip shares
// them) or of the whole movie for a Sound without a clip. A Sound whose clip
// is not there answers undefined. Loading and
// starting sounds are accepted and do nothing; a Sound knows the duration
// of the sound attached to it, and has no position.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/clip_paths.h"
#include "player/actions/clip_reference.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/timeline/movie_clip.h"

namespace {

// Percentages, kept as 32-bit integers: the volume, and how much of each
// channel goes to each side.
struct sSoundMix {
    int32_t Volume = 100;
    int32_t LeftToLeft = 100, LeftToRight = 0, RightToRight = 100, RightToLeft = 0;
};

// A number cut toward zero to a 32-bit integer; NaN and numbers out of range
// make the lowest one, and undefined makes 0.
int32_t SaturatedInt(const cValue& value, int version)
{
    if (value.Is(eValueKind::Undefined))
        return 0;
    double number = ToNumber(value, version);
    constexpr double Low = -2147483648.0, High = 2147483647.0;
    return number >= Low && number <= High ? static_cast<int32_t>(number) : std::numeric_limits<int32_t>::min();
}

// A 64-bit result wrapped to 32 bits.
int32_t Wrapped(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The mix of a clip, kept with the clip's object; it adds no properties.
class cClipMix : public cHostObject {
public:
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }
    std::shared_ptr<sSoundMix> Mix = std::make_shared<sSoundMix>();
};

// The mix of a clip's object, made with the clip's first Sound; null when
// the object keeps other state.
sSoundMix* ClipMix(cObject& clip)
{
    if (clip.Host == nullptr)
        clip.Host = std::make_shared<cClipMix>();
    auto* mix = dynamic_cast<cClipMix*>(clip.Host.get());
    return mix != nullptr ? mix->Mix.get() : nullptr;
}

// A Sound object: what it controls, the movie's mix or a clip's. Its
// duration and position read as undefined until a script sets properties
// of those names.
class cSoundState : public cHostObject {
public:
    cSoundState(const cValue& target, std::shared_ptr<sSoundMix> movie) : Clip(target)
    {
        if (!Clip.NamesClip())
            Movie = std::move(movie);
    }

    bool Get(const std::string& name, int version, cValue& value) override
    {
        value = SameName(name, "duration", version) ? Duration : cValue();
        return SameName(name, "duration", version) || SameName(name, "position", version);
    }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    // The mix the Sound controls now; null when its clip is gone or not found.
    sSoundMix* Mix(const sNativeCall& call) const
    {
        if (Movie != nullptr)
            return Movie.get();
        cMovieClip* clip = Clip.Find(call);
        return clip != nullptr ? ClipMix(*clip->Variables) : nullptr;
    }

    // The length of the attached sound in milliseconds; undefined for none.
    cValue Duration;

private:
    std::shared_ptr<sSoundMix> Movie;
    cClipReference Clip;
};

// The length in milliseconds of the sound the movie exports under name;
// undefined when it exports no sound by that name.
cValue ExportedSoundDuration(const cMovieClip& clip, const std::string& name)
{
    const cMovieDefinition& movie = clip.Movie();
    const sSound* sound = movie.Characters.Find<sSound>(movie.Exported(name), clip.Shared().MovieFrame);
    if (sound == nullptr)
        return cValue();
    double rate = sound->Rate == 5512 ? 5512.5 : sound->Rate;
    return cValue::Number(std::round(sound->SampleCount * 1000.0 / rate));
}

// A method that acts on the mix of "this" when it is a Sound.
template <typename tMethod>
tNativeFunction OnMix(tMethod method)
{
    return OnHostPart<cSoundState>([](cSoundState& state, const sNativeCall& call) { return state.Mix(call); },
                                   method);
}

// The four channel parts by name, in the order a transform object gets them.
const struct {
    const char* Name;
    int32_t sSoundMix::*Part;
} TransformParts[] = {{"ll", &sSoundMix::LeftToLeft},
                      {"lr", &sSoundMix::LeftToRight},
                      {"rr", &sSoundMix::RightToRight},
                      {"rl", &sSoundMix::RightToLeft}};

void AddMixMethods(const sBuiltins& builtins, cObject& prototype)
{
    builtins.Method(prototype, "getVolume", OnMix([](sNativeCall&, sSoundMix& mix) { return cValue::Number(mix.Volume); }));
    builtins.Method(prototype, "setVolume", OnMix([](sNativeCall& call, sSoundMix& mix) {
                        mix.Volume = SaturatedInt(call.Argument(0), call.Version);
                        return cValue();
                    }));
    // A pan to the right turns the left channel down, one to the left the
    // right channel; the pan read back comes from the size of the left part
    // when that is not whole, else from the size of the right one.
    builtins.Method(prototype, "getPan", OnMix([](sNativeCall&, sSoundMix& mix) {
                        int64_t left = std::llabs(mix.LeftToLeft), right = std::llabs(mix.RightToRight);
                        return cValue::Number(Wrapped(mix.LeftToLeft != 100 ? 100 - left : right - 100));
                    }));
    builtins.Method(prototype, "setPan", OnMix([](sNativeCall& call, sSoundMix& mix) {
                        int64_t pan = SaturatedInt(call.Argument(0), call.Version);
                        mix.LeftToLeft = Wrapped(pan > 0 ? 100 - pan : 100);
                        mix.RightToRight = Wrapped(pan < 0 ? 100 + pan : 100);
                        mix.LeftToRight = mix.RightToLeft = 0;
                        return cValue();
                    }));
    std::weak_ptr<cObject> objectPrototype = builtins.ObjectPrototype;
    builtins.Method(prototype, "getTransform", OnMix([objectPrototype](sNativeCall& call, sSoundMix& mix) {
                        auto transform = std::make_shared<cObject>(eObjectKind::Object, objectPrototype.lock());
                        for (const auto& part : TransformParts)
                            transform->Set(part.Name, cValue::Number(mix.*part.Part), call.Version);
                        return cValue::Object(transform);
                    }));
    builtins.Method(prototype, "setTransform", OnMix([](sNativeCall& call, sSoundMix& mix) {
                        const cValue given = call.Argument(0);
                        if (!given.Is(eValueKind::Object))
                            return cValue();
                        const cObject& transform = *given.AsObject();
                        // Parts the object does not have itself stay as they are.
                        for (const auto& part : TransformParts) {
                            if (const cValue* value = transform.Find(part.Name, call.Version))
                                mix.*part.Part = ToInt32(*value, call.Version);
                        }
                        return cValue();
                    }));
}

}  // namespace

void AddSoundObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    auto movieMix = std::make_shared<sSoundMix>();
    builtins.Constructor("Sound", [movieMix](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object))
            call.This.AsObject()->Host = std::make_shared<cSoundState>(call.Argument(0), movieMix);
        return cValue();
    }, prototype);
    AddMixMethods(builtins, *prototype);
    auto nothing = [](sNativeCall&) { return cValue(); };
    builtins.Method(*prototype, "attachSound", [](sNativeCall& call) {
        if (auto* state = HostOf<cSoundState>(call.This); state != nullptr && call.Target != nullptr)
            state->Duration = ExportedSoundDuration(*call.Target, call.Text(0));
        return cValue();
    });
    builtins.Method(*prototype, "getDuration", [](sNativeCall& call) {
        auto* state = HostOf<cSoundState>(call.This);
        return state != nullptr ? state->Duration : cValue();
    });
    for (const char* name : {"getBytesLoaded", "getBytesTotal", "getPosition",
                             "loadSound", "setDuration", "setPosition", "start", "stop"})
        builtins.Method(*prototype, name, nothing);
    // Movies before version 6 know none of the methods about loading and
    // the place in the sound.
    for (const char* name : {"getDuration", "setDuration", "getPosition", "setPosition", "loadSound",
                             "getBytesLoaded", "getBytesTotal"}) {
        if (cObject::sProperty* property = prototype->FindProperty(name, builtins.Version))
            property->Flags |= PropertyFlag::Version6;
    }
}
