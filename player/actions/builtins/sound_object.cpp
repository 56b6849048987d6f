// Sound as scripts see it: the volume, the pan and the channel transform
// of the clip it controls (every Sound of one clip shares them) or of the
// whole movie for a Sound without a clip; the sound attached to it by its
// exported name, started, stopped and followed to its end. A Sound whose
// clip is not there answers undefined. Loading sounds from elsewhere is
// accepted and does nothing.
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

// A Sound object: what it controls (one clip's sounds, or all of the
// movie's for a Sound made for no clip), the sound attached to it and the
// copy of that sound it started last.
class cSoundState : public cHostObject {
public:
    explicit cSoundState(const cValue& target) : Clip(target), Global(!Clip.NamesClip()) {}

    // The sound's length and, while it plays, the place in it (its length
    // once it ended; undefined before it started), in milliseconds.
    bool Get(const std::string& name, int version, cValue& value) override
    {
        if (SameName(name, "duration", version)) {
            value = Duration;
            return true;
        }
        if (!SameName(name, "position", version))
            return false;
        value = Sounds != nullptr && Voice != 0 && Sounds->Mixer().IsPlaying(Voice)
                    ? cValue::Number(std::round(Sounds->Mixer().Position(Voice)))
                    : (Voice != 0 ? Duration : cValue());
        return true;
    }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    // The mix the Sound controls now; null when its clip is gone or not found.
    sSoundMix* Mix(const sNativeCall& call) const
    {
        if (call.Target == nullptr)
            return nullptr;
        if (Global)
            return call.Target->Shared().Sounds->Mixer().MovieMix().get();
        cMovieClip* clip = Clip.Find(call);
        return clip != nullptr ? clip->SoundMix().get() : nullptr;
    }
    // The clip whose sounds it controls; null for the whole movie's or a
    // clip that is gone.
    cMovieClip* ClipNow(const sNativeCall& call) const { return Global ? nullptr : Clip.Find(call); }

    // The length of the attached sound in milliseconds; undefined for none.
    cValue Duration;
    uint16_t SoundId = 0;  // the attached sound; 0 for none
    uint32_t Voice = 0;  // the copy started last
    std::shared_ptr<cMovieSounds> Sounds;  // where it started

private:
    cClipReference Clip;
    bool Global;
};

// The length in milliseconds of the sound the movie exports under name;
// undefined when it exports no sound by that name.
cValue ExportedSoundDuration(const cMovieClip& clip, const std::string& name)
{
    const cMovieDefinition& movie = clip.Movie();
    const sSound* sound = movie.Characters.Find<sSound>(clip.Shared().Exported(name), clip.Shared().MovieFrame);
    if (sound == nullptr)
        return cValue();
    double rate = sound->Format.ExactRate();
    return cValue::Number(std::round(sound->SampleCount * 1000.0 / rate));
}

// Starts the attached sound (offset seconds in, so many loops) for the
// clip the Sound controls, or for none; its end calls the Sound's
// onSoundComplete.
cValue StartAttached(sNativeCall& call, cSoundState& state)
{
    cMovieClip* clip = state.ClipNow(call);
    if (state.SoundId == 0 || call.Target == nullptr || (clip == nullptr && state.Mix(call) == nullptr))
        return cValue();
    sPlayerContext& context = call.Target->Shared();
    const sSound* sound = context.Movie->Characters.Find<sSound>(state.SoundId, context.MovieFrame);
    if (sound == nullptr)
        return cValue();
    sSoundInfo info;
    double offset = call.Number(0), loops = call.Number(1);
    if (offset > 0)
        info.InPoint = static_cast<uint32_t>(std::min(offset * MixRate, 4294967295.0));
    if (loops >= 1)
        info.Loops = static_cast<uint16_t>(std::min(loops, 65535.0));
    state.Sounds = context.Sounds;
    state.Voice = context.Sounds->Start(state.SoundId, *sound, info, clip != nullptr ? clip->SoundOwner() : 0,
                                        clip != nullptr ? clip->SoundMix() : nullptr);
    if (state.Voice != 0 && call.This.Is(eValueKind::Object))
        context.SoundCompletions.Add(state.Voice, call.This.AsObject(), context.Sounds->Mixer());
    return cValue();
}

// Stops the sound exported under the name given, or every sound, of those
// the Sound controls.
cValue StopSounds(sNativeCall& call, cSoundState& state)
{
    if (call.Target == nullptr)
        return cValue();
    cSoundMixer& mixer = call.Target->Shared().Sounds->Mixer();
    cMovieClip* clip = state.ClipNow(call);
    if (!call.Arguments.empty())
        mixer.StopSound(call.Target->Shared().Exported(call.Text(0)), clip != nullptr ? clip->SoundOwner() : 0);
    else if (clip != nullptr)
        mixer.StopOwner(clip->SoundOwner());
    else if (state.Mix(call) != nullptr)
        mixer.StopAll();
    return cValue();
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
    std::atomic<int32_t> sSoundMix::*Part;
} TransformParts[] = {{"ll", &sSoundMix::LL},
                      {"lr", &sSoundMix::LR},
                      {"rr", &sSoundMix::RR},
                      {"rl", &sSoundMix::RL}};

// The methods of sounds are hidden, permanent and read-only; the prototype
// is locked once made, its constructor and __proto__ too.
constexpr uint16_t SoundMethod = Member::Locked;

tMembers MixMethods(const sBuiltins& builtins)
{
    std::weak_ptr<cObject> objectPrototype = builtins.ObjectPrototype;
    return {
        Member::Method("getPan", SoundMethod, OnMix([](sNativeCall&, sSoundMix& mix) {
            // A pan to the right turns the left channel down, one to the left
            // the right channel; the pan read back comes from the size of the
            // left part when that is not whole, else from the size of the
            // right one.
            int64_t left = std::llabs(mix.LL), right = std::llabs(mix.RR);
            return cValue::Number(Wrapped(mix.LL != 100 ? 100 - left : right - 100));
        })),
        Member::Method("getTransform", SoundMethod, OnMix([objectPrototype](sNativeCall& call, sSoundMix& mix) {
            auto transform = std::make_shared<cObject>(eObjectKind::Object, objectPrototype.lock());
            for (const auto& part : TransformParts)
                transform->Set(part.Name, cValue::Number(mix.*part.Part), call.Version);
            return cValue::Object(transform);
        })),
        Member::Method("getVolume", SoundMethod,
                       OnMix([](sNativeCall&, sSoundMix& mix) { return cValue::Number(mix.Volume); })),
        Member::Method("setPan", SoundMethod, OnMix([](sNativeCall& call, sSoundMix& mix) {
            int64_t pan = SaturatedInt(call.Argument(0), call.Version);
            mix.LL = Wrapped(pan > 0 ? 100 - pan : 100);
            mix.RR = Wrapped(pan < 0 ? 100 + pan : 100);
            mix.LR = mix.RL = 0;
            return cValue();
        })),
        Member::Method("setTransform", SoundMethod, OnMix([](sNativeCall& call, sSoundMix& mix) {
            const cValue given = call.Argument(0);
            if (!given.Is(eValueKind::Object))
                return cValue();
            const cObject& transform = *given.AsObject();
            // Parts the object does not have itself stay as they are; a part
            // that is a property with a getter is read without calling it, as
            // undefined. Values convert through their valueOf.
            cConverter convert = call.Convert();
            for (const auto& part : TransformParts) {
                if (const cObject::sProperty* property = transform.FindProperty(part.Name, call.Version))
                    mix.*part.Part = convert.Int32(property->Accessors != nullptr ? cValue() : property->Value);
            }
            return cValue();
        })),
        Member::Method("setVolume", SoundMethod, OnMix([](sNativeCall& call, sSoundMix& mix) {
            mix.Volume = SaturatedInt(call.Argument(0), call.Version);
            return cValue();
        })),
    };
}

// What sounds attached from the library do; the methods about loading and
// the place in the sound came with version 6, and the player loads no
// sounds.
tMembers PlayingMethods()
{
    auto nothing = [](sNativeCall&) { return cValue(); };
    constexpr uint16_t From6 = SoundMethod | Member::From6;
    return {
        Member::Method("attachSound", SoundMethod, [](sNativeCall& call) {
            if (auto* state = HostOf<cSoundState>(call.This); state != nullptr && call.Target != nullptr) {
                state->Duration = ExportedSoundDuration(*call.Target, call.Text(0));
                state->SoundId =
                    state->Duration.Is(eValueKind::Undefined) ? 0 : call.Target->Shared().Exported(call.Text(0));
            }
            return cValue();
        }),
        Member::Method("start", SoundMethod, [](sNativeCall& call) {
            auto* state = HostOf<cSoundState>(call.This);
            return state != nullptr ? StartAttached(call, *state) : cValue();
        }),
        Member::Method("stop", SoundMethod, [](sNativeCall& call) {
            auto* state = HostOf<cSoundState>(call.This);
            return state != nullptr ? StopSounds(call, *state) : cValue();
        }),
        Member::Method("getDuration", From6, [](sNativeCall& call) {
            auto* state = HostOf<cSoundState>(call.This);
            return state != nullptr ? state->Duration : cValue();
        }),
        Member::Method("setDuration", From6, nothing),
        Member::Method("getPosition", From6, [](sNativeCall& call) {
            auto* state = HostOf<cSoundState>(call.This);
            cValue position;
            if (state != nullptr)
                state->Get("position", call.Version, position);
            return position;
        }),
        Member::Method("setPosition", From6, nothing),
        Member::Method("loadSound", From6, nothing),
        Member::Method("getBytesLoaded", From6, nothing),
        Member::Method("getBytesTotal", From6, nothing),
        // No sound is kept from the movie by another's policy.
        Member::Method("areSoundsInaccessible", SoundMethod | PropertyFlag::Version9,
                       [](sNativeCall&) { return cValue::Boolean(false); }),
        Member::Property("checkPolicyFile", SoundMethod, nothing),
    };
}

}  // namespace

void AddSoundObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    builtins.Constructor("Sound", [](sNativeCall& call) {
        if (call.This.Is(eValueKind::Object))
            call.This.AsObject()->Host = std::make_shared<cSoundState>(call.Argument(0));
        return cValue();
    }, prototype);
    builtins.Declare(*prototype, MixMethods(builtins));
    builtins.Declare(*prototype, PlayingMethods());
    builtins.Lock(*prototype);
}
