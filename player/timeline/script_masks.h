#pragma once
// The masks scripts set with setMask: a clip or text field (the masked
// object) shown only inside another one (its mask), which is not drawn
// itself. An object has at most one mask, a mask masks one object at a
// time, and an object is either masked or a mask, never both. A link
// holds while both objects are on the stage: one taken off the stage, or
// gone, leaves it.
//
// Objects are named by their script objects; a link keeps neither alive.
#include <cstddef>
#include <map>
#include <memory>

class cObject;

class cScriptMasks {
public:
    // From now on mask masks masked; a null mask leaves masked unmasked.
    // The links both objects had before are undone first.
    void Set(const std::shared_ptr<cObject>& masked, const std::shared_ptr<cObject>& mask);

    // The mask of object while the link holds, or null.
    const cObject* MaskOf(const cObject* object) const;
    // Whether object masks another one while the link holds.
    bool IsMask(const cObject* object) const;

private:
    struct sLink {
        std::weak_ptr<cObject> Masked, Mask;
        const cObject* MaskKey;  // the mask's key in MaskedByMask
    };
    // The link masked has, when it still holds.
    const sLink* Holding(const cObject* masked) const;
    // Undoes every link object is in.
    void Unlink(const cObject* object);
    // Forgets the link of the masked object whose key is masked.
    void Forget(std::map<const cObject*, sLink>::iterator masked);
    // Forgets the links of objects that are gone.
    void Prune();

    std::map<const cObject*, sLink> ByMasked;
    std::map<const cObject*, const cObject*> MaskedByMask;  // mask -> the masked object's key
    size_t KeptAfterPrune = 0;
};

// Whether a clip's or text field's script object is on the stage.
bool ScriptObjectOnStage(const cObject& object);
