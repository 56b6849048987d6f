// Color: a script's hold on the colour transform of a clip. Setting a
// colour takes the clip's colours away from the timeline, as moving it
// does its place.
#include <memory>

#include "player/actions/builtins/standard_parts.h"
#include "player/actions/clip_reference.h"
#include "player/actions/conversions.h"
#include "player/actions/host_object.h"
#include "player/timeline/movie_clip.h"

namespace {

class cColorState : public cHostObject {
public:
    explicit cColorState(const cValue& target) : Clip(target) {}
    bool Get(const std::string&, int, cValue&) override { return false; }
    bool Set(const std::string&, const cValue&, int) override { return false; }

    // The placement of the clip now; null when there is none.
    sDisplayObject* Placement(const sNativeCall& call) const
    {
        cMovieClip* clip = Clip.Find(call);
        return clip != nullptr ? clip->Placement() : nullptr;
    }

private:
    cClipReference Clip;
};

// A method on the placement of the clip of "this" when it is a Color.
template <typename tMethod>
tNativeFunction OnPlacement(tMethod method)
{
    return OnHostPart<cColorState>(
        [](cColorState& state, const sNativeCall& call) { return state.Placement(call); }, method);
}

// The parts of a transform object: percentages that multiply red, green,
// blue and alpha (in 256ths in the transform) and the amounts added.
const char* const MultiplyNames[] = {"ra", "ga", "ba", "aa"};
const char* const AddNames[] = {"rb", "gb", "bb", "ab"};

void Changed(sDisplayObject& placement)
{
    placement.TransformedByScript = true;
}

}  // namespace

// Color's methods are hidden, permanent and read-only; the prototype is
// locked once made, its constructor and __proto__ too.
void AddColorObject(const sBuiltins& builtins)
{
    tObjectRef prototype = builtins.Prototype();
    // A color keeps its target as "target", locked with the rest of what
    // it is made with, its __proto__ too.
    builtins.Constructor("Color", [](sNativeCall& call) {
        if (!call.This.Is(eValueKind::Object))
            return cValue();
        cObject& color = *call.This.AsObject();
        color.Host = std::make_shared<cColorState>(call.Argument(0));
        color.Set("target", call.Argument(0), call.Version);
        LockMembers(color, call.Version);
        return cValue();
    }, prototype);
    std::weak_ptr<cObject> objectPrototype = builtins.ObjectPrototype;
    builtins.Declare(*prototype, {
        Member::Method("setRGB", Member::Locked, OnPlacement([](sNativeCall& call, sDisplayObject& placement) {
            uint32_t rgb = call.Convert().Uint32(call.Argument(0));
            for (int channel = 0; channel < 3; ++channel) {
                placement.ColorTransform.Multiply[channel] = 0;
                placement.ColorTransform.Add[channel] = static_cast<int16_t>((rgb >> (16 - 8 * channel)) & 0xFF);
            }
            Changed(placement);
            return cValue();
        })),
        Member::Method("getRGB", Member::Locked, OnPlacement([](sNativeCall&, sDisplayObject& placement) {
            // The offsets as they are, negative ones too, put together as a
            // 32-bit integer.
            const int16_t* add = placement.ColorTransform.Add;
            uint32_t rgb = static_cast<uint32_t>(add[0]) << 16 | static_cast<uint32_t>(add[1]) << 8 |
                           static_cast<uint32_t>(add[2]);
            return cValue::Number(static_cast<int32_t>(rgb));
        })),
        Member::Method("getTransform", Member::Locked, OnPlacement([objectPrototype](sNativeCall& call,
                                                                                 sDisplayObject& placement) {
            auto transform = std::make_shared<cObject>(eObjectKind::Object, objectPrototype.lock());
            for (int channel = 0; channel < 4; ++channel) {
                transform->Set(MultiplyNames[channel],
                               cValue::Number(placement.ColorTransform.Multiply[channel] * 100.0 / 256), call.Version);
                transform->Set(AddNames[channel], cValue::Number(placement.ColorTransform.Add[channel]), call.Version);
            }
            return cValue::Object(transform);
        })),
        // Parts the given object does not have stay as they are.
        Member::Method("setTransform", Member::Locked, OnPlacement([](sNativeCall& call, sDisplayObject& placement) {
            if (!call.Argument(0).Is(eValueKind::Object))
                return cValue();
            const cObject& given = *call.Argument(0).AsObject();
            cConverter convert = call.Convert();
            for (int channel = 0; channel < 4; ++channel) {
                if (const cValue* percent = given.Lookup(MultiplyNames[channel], call.Version))
                    placement.ColorTransform.Multiply[channel] =
                        ClampToInteger<int16_t>(convert.Number(*percent) * 256 / 100);
                if (const cValue* amount = given.Lookup(AddNames[channel], call.Version))
                    placement.ColorTransform.Add[channel] = ClampToInteger<int16_t>(convert.Number(*amount));
            }
            Changed(placement);
            return cValue();
        })),
    });
    builtins.Lock(*prototype);
}
