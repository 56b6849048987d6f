#include "player/timeline/script_masks.h"

#include "player/actions/value.h"
#include "player/text/text_field.h"
#include "player/timeline/movie_clip.h"

void cScriptMasks::Set(const std::shared_ptr<cObject>& masked, const std::shared_ptr<cObject>& mask)
{
    Unlink(masked.get());
    if (mask == nullptr)
        return;
    Unlink(mask.get());
    ByMasked[masked.get()] = {masked, mask, mask.get()};
    MaskedByMask[mask.get()] = masked.get();
    if (ByMasked.size() > 2 * KeptAfterPrune + 32)
        Prune();
}

const cScriptMasks::sLink* cScriptMasks::Holding(const cObject* masked) const
{
    auto found = ByMasked.find(masked);
    if (found == ByMasked.end())
        return nullptr;
    std::shared_ptr<cObject> shown = found->second.Masked.lock(), mask = found->second.Mask.lock();
    // An object made where a gone one was is not the one linked.
    if (shown.get() != masked || mask == nullptr || !ScriptObjectOnStage(*shown) || !ScriptObjectOnStage(*mask))
        return nullptr;
    return &found->second;
}

const cObject* cScriptMasks::MaskOf(const cObject* object) const
{
    const sLink* link = Holding(object);
    return link != nullptr ? link->Mask.lock().get() : nullptr;
}

bool cScriptMasks::IsMask(const cObject* object) const
{
    auto found = MaskedByMask.find(object);
    if (found == MaskedByMask.end())
        return false;
    const sLink* link = Holding(found->second);
    return link != nullptr && link->Mask.lock().get() == object;
}

void cScriptMasks::Unlink(const cObject* object)
{
    if (auto masked = ByMasked.find(object); masked != ByMasked.end())
        Forget(masked);
    if (auto mask = MaskedByMask.find(object); mask != MaskedByMask.end()) {
        ByMasked.erase(mask->second);
        MaskedByMask.erase(mask);
    }
}

void cScriptMasks::Forget(std::map<const cObject*, sLink>::iterator masked)
{
    auto mask = MaskedByMask.find(masked->second.MaskKey);
    if (mask != MaskedByMask.end() && mask->second == masked->first)
        MaskedByMask.erase(mask);
    ByMasked.erase(masked);
}

void cScriptMasks::Prune()
{
    for (auto link = ByMasked.begin(); link != ByMasked.end();) {
        if (!link->second.Masked.expired() && !link->second.Mask.expired()) {
            ++link;
            continue;
        }
        Forget(link++);
    }
    KeptAfterPrune = ByMasked.size();
}

bool ScriptObjectOnStage(const cObject& object)
{
    if (object.Clip != nullptr)
        return object.Clip->OnStage();
    const cTextField* field = dynamic_cast<const cTextField*>(object.Host.get());
    return field != nullptr && field->OnStage();
}
